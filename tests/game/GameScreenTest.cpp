// What the player sees of the game's screens, read back from the real scenes' pictures.
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "RoadGameTest.h"
#include "core/Mouse.h"
#include "core/Step.h"
#include "ui/NodeUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
bool hubColour(const uint8_t* p) {
	return std::abs(p[0] - 140) <= 4 && std::abs(p[1] - 140) <= 4 && std::abs(p[2] - 153) <= 4;
}

WheelPixels wheelPixels(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without) {
	WheelPixels wheel;
	for (int y = 0; y < SIZE; ++y) {
		for (int x = 0; x < SIZE; ++x) {
			const size_t i = static_cast<size_t>(y * SIZE + x) * 4;
			if (std::equal(&with[i], &with[i] + 3, &without[i])) {
				continue;
			}
			wheel.box = {std::min(wheel.box.left, x), std::max(wheel.box.right, x), std::min(wheel.box.bottom, y),
				std::max(wheel.box.top, y)};
			if (hubColour(&with[i])) {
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
