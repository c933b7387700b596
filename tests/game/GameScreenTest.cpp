// What the player sees of the game's screens, read back from the real scenes' pictures.
#include "Compare.h"
#include "GamePicture.h"
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "NightSky.h"
#include "RoadGameTest.h"
#include "core/Mouse.h"
#include "core/Step.h"
#include "ui/NodeUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int SIZE = RENDER_SIZE;

struct Box {
	int left = SIZE;
	int right = -1;
	int bottom = SIZE;
	int top = -1;
};

// Where the wheel shows in the 64 x 64 picture: the pixels it changes, and its hub.
struct WheelPixels {
	Box box;
	double hubX = 0.0;
	double hubY = 0.0;
	int hubCount = 0;
};

// The hub's face colour in the wheel picture.
bool hubColour(const Pixel& p) {
	return std::abs(p[0] - 140) <= 4 && std::abs(p[1] - 140) <= 4 && std::abs(p[2] - 153) <= 4;
}

WheelPixels wheelPixels(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without) {
	WheelPixels wheel;
	for (int y = 0; y < SIZE; ++y) {
		for (int x = 0; x < SIZE; ++x) {
			const Pixel p = pixelAt(with, SIZE, x, y);
			if (sameColour(p, pixelAt(without, SIZE, x, y))) {
				continue;
			}
			wheel.box = {std::min(wheel.box.left, x), std::max(wheel.box.right, x), std::min(wheel.box.bottom, y),
				std::max(wheel.box.top, y)};
			if (hubColour(p)) {
				wheel.hubX += x;
				wheel.hubY += y;
				wheel.hubCount += 1;
			}
		}
	}
	if (wheel.hubCount > 0) {
		wheel.hubX /= wheel.hubCount;
		wheel.hubY /= wheel.hubCount;
	}
	return wheel;
}

class GameScreenTest : public RoadGameTest {
protected:
	// A frame with the steering held at `steer` (the cursor where it keeps it there); the wheel is
	// what changes when the same frame is drawn again without it.
	WheelPixels wheelAt(MY_Scene_Main* scene, float steer) {
		scene->steer = steer;
		Mouse::getInstance()->lastRawX = (0.5 - steer) * windowSize(window).first;
		frame();
		const std::vector<uint8_t> with = roadPicture(scene);
		scene->wheel->setVisible(false);
		game->drawScene(nullptr);
		const std::vector<uint8_t> without = roadPicture(scene);
		scene->wheel->setVisible(true);
		return wheelPixels(with, without);
	}
};

} // namespace

TEST_F(GameScreenTest, WheelTurnsAboutItsHubAndStaysOnTheDashboard) {
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	const WheelPixels straight = wheelAt(scene, 0.0f);
	ASSERT_GT(straight.hubCount, 10) << "the hub shows";
	// Low on the left of the dashboard, cut by the picture's bottom edge.
	EXPECT_LT(straight.box.right, SIZE / 2);
	EXPECT_EQ(straight.box.bottom, 0);
	EXPECT_LT(straight.box.top, SIZE / 2);

	// A small turn, a full one, and the 300 degrees of an edge bounce, both ways.
	for (float steer : {1.0f, -1.0f, 5.0f, -5.0f, 0.25f}) {
		SCOPED_TRACE(steer);
		const WheelPixels turned = wheelAt(scene, steer);
		EXPECT_GT(turned.hubCount, straight.hubCount / 2);
		EXPECT_NEAR(turned.hubX, straight.hubX, 1.0);
		EXPECT_NEAR(turned.hubY, straight.hubY, 1.0);
		// The rim is round: turned about the hub it covers the same place.
		EXPECT_NEAR(turned.box.left, straight.box.left, 1);
		EXPECT_NEAR(turned.box.right, straight.box.right, 1);
		EXPECT_NEAR(turned.box.bottom, straight.box.bottom, 1);
		EXPECT_NEAR(turned.box.top, straight.box.top, 1);
	}
}

namespace {

// The centred side x side square of a width x height picture (RGBA, bottom row first).
std::vector<uint8_t> centreSquare(const std::vector<uint8_t>& pixels, int width, int height) {
	const int side = std::min(width, height);
	const int left = (width - side) / 2;
	const int bottom = (height - side) / 2;
	std::vector<uint8_t> square;
	square.reserve(static_cast<size_t>(side) * side * 4);
	for (int y = bottom; y < bottom + side; ++y) {
		const auto row = pixels.begin() + (static_cast<ptrdiff_t>(y) * width + left) * 4;
		square.insert(square.end(), row, row + side * 4);
	}
	return square;
}

// Whether each pixel of `a` has its colour in `b` at the same place or one pixel off: the same
// picture drawn at another place of the window may sample a texel edge a pixel over.
bool samePictureWithinAPixel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int side) {
	for (int y = 0; y < side; ++y) {
		for (int x = 0; x < side; ++x) {
			bool found = false;
			for (int dy = -1; dy <= 1 && !found; ++dy) {
				for (int dx = -1; dx <= 1 && !found; ++dx) {
					const int nx = std::clamp(x + dx, 0, side - 1);
					const int ny = std::clamp(y + dy, 0, side - 1);
					found = sameColour(pixelAt(a, side, x, y), pixelAt(b, side, nx, ny));
				}
			}
			if (!found) {
				return false;
			}
		}
	}
	return true;
}

// Whether every pixel outside the centred square is black.
bool blackBands(const std::vector<uint8_t>& pixels, int width, int height) {
	const int side = std::min(width, height);
	const int left = (width - side) / 2;
	const int bottom = (height - side) / 2;
	for (int y = 0; y < height; ++y) {
		for (int x = 0; x < width; ++x) {
			const bool inside = x >= left && x < left + side && y >= bottom && y < bottom + side;
			if (!inside && !sameColour(pixelAt(pixels, width, x, y), BLACK)) {
				return false;
			}
		}
	}
	return true;
}

struct WindowShape {
	int width;
	int height;
};

// A fullscreen window keeps the monitor's shape, wider than high or (on a turned monitor) higher
// than wide.
const WindowShape SQUARE{1080, 1080};
const WindowShape SHAPES[] = {{1920, 1080}, {1080, 1920}};

class NonSquareWindowTest : public GameScreenTest {
protected:
	void setUpGL() override {
		GameScreenTest::setUpGL();
		// A windowed game squares its window; a fullscreen one does not.
		engineSettings.fullscreen = true;
	}

	// Frames that change nothing on screen by themselves: the next two are no ticker steps, and
	// the cursor keeps the steering straight.
	void stillFrame(const WindowShape& shape) {
		resizeWindow(shape.width, shape.height);
		Mouse::getInstance()->lastRawX = shape.width / 2.0;
		while (tickerStepDue(frameStep.cycles + 1) || tickerStepDue(frameStep.cycles + 2)) {
			frame();
		}
		frame();
	}

	// The road picture after a still frame, drawn again with the stars at one moment of their
	// twinkle, so pictures from different frames compare.
	std::vector<uint8_t> stillRoadPicture(MY_Scene_Main* scene, const WindowShape& shape) {
		stillFrame(shape);
		scene->sky->setTime(0.0f);
		redraw();
		return roadPicture(scene);
	}

	// The window drawn in each shape shows, in its centred square, what the square window shows,
	// with black bands beside it.
	void expectTheSquareWindowsPicture() {
		stillFrame(SQUARE);
		const std::vector<uint8_t> square = drawnWindow();
		for (const WindowShape& shape : SHAPES) {
			SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
			stillFrame(shape);
			const std::vector<uint8_t> drawn = drawnWindow();
			const std::vector<uint8_t> centre = centreSquare(drawn, shape.width, shape.height);
			EXPECT_TRUE(samePictureWithinAPixel(centre, square, SQUARE.width));
			EXPECT_TRUE(samePictureWithinAPixel(square, centre, SQUARE.width));
			EXPECT_TRUE(blackBands(drawn, shape.width, shape.height));
		}
	}
};

} // namespace

TEST_F(NonSquareWindowTest, TitleDriveAndGameOverShowTheSquareWindowsPicture) {
	frames(40);
	{
		SCOPED_TRACE("title");
		expectTheSquareWindowsPicture();
	}
	click();
	MY_Scene_Main* scene = road();
	ASSERT_NE(scene, nullptr);
	{
		SCOPED_TRACE("drive");
		const std::vector<uint8_t> square = stillRoadPicture(scene, SQUARE);
		for (const WindowShape& shape : SHAPES) {
			SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
			EXPECT_TRUE(stillRoadPicture(scene, shape) == square) << "the 64 x 64 picture";
		}
	}
	endTheRun(scene);
	frames(40);
	ASSERT_EQ(game->currentSceneKey, "gameover");
	{
		SCOPED_TRACE("game over");
		expectTheSquareWindowsPicture();
	}
}
