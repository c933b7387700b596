// The night drive as the player sees it, drawn through the shipped content: the road scene's own
// 64 x 64 picture, and the title and game-over screens in a 64 x 64 window.
#include "DrawGLTest.h"
#include "DrivingRules.h"
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "GamePicture.h"
#include "RoadGameTest.h"
#include "core/Engine.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/PerspectiveCamera.h"
#include "render/StandardFrameBuffer.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

namespace {

class NightDriveTest : public RoadGameTest {
protected:
	// The drive, standing still in the middle of the road, looking straight ahead, with the
	// ticker between two phrases.
	MY_Scene_Main* standStill() {
		MY_Scene_Main* scene = startDriving();
		int width = 0;
		int height = 0;
		mainWindowSize(&width, &height);
		Mouse::getInstance()->lastRawX = width / 2.0;
		scene->speed = 0.0f;
		scene->steer = 0.0f;
		Transform* place = scene->camera->primaryParent();
		place->translate(0.0f, place->translation.y, place->translation.z, false);
		scene->phraseLine->setText(L"");
		frame();
		return scene;
	}

	// The road scene's picture drawn again as the scene stands.
	GamePicture redrawn(MY_Scene_Main* scene) {
		redraw();
		return GamePicture(scene);
	}
};

// The brightest column of a row within [from, to).
int brightestColumn(const GamePicture& picture, int row, int from, int to) {
	int best = from;
	for (int x = from; x < to; ++x) {
		if (picture.luminance(x, row) > picture.luminance(best, row)) {
			best = x;
		}
	}
	return best;
}

// The top speed the car reaches with the button held.
float topSpeed() {
	float speed = 0.0f;
	for (int i = 0; i < 5000; ++i) {
		speed = nextSpeed(speed, true);
	}
	return speed;
}

// The bright pixels of the top `rows` rows of a picture, as groups of 8-connected pixels: a group of
// one or two is a star; larger ones are the title's letters and the moon.
std::vector<std::vector<std::pair<int, int>>> brightGroups(const GamePicture& picture, int rows) {
	const int size = GamePicture::SIZE;
	auto bright = [&](int x, int y) { return picture.luminance(x, y) > 120.0; };
	std::vector<std::vector<bool>> seen(static_cast<size_t>(rows), std::vector<bool>(size, false));
	std::vector<std::vector<std::pair<int, int>>> groups;
	for (int y = 0; y < rows; ++y) {
		for (int x = 0; x < size; ++x) {
			if (seen[y][x] || !bright(x, y)) {
				continue;
			}
			groups.emplace_back();
			std::vector<std::pair<int, int>> open = {{x, y}};
			seen[y][x] = true;
			while (!open.empty()) {
				auto [px, py] = open.back();
				open.pop_back();
				groups.back().push_back({px, py});
				for (int dy = -1; dy <= 1; ++dy) {
					for (int dx = -1; dx <= 1; ++dx) {
						const int nx = px + dx;
						const int ny = py + dy;
						if (nx >= 0 && ny >= 0 && nx < size && ny < rows && !seen[ny][nx] && bright(nx, ny)) {
							seen[ny][nx] = true;
							open.push_back({nx, ny});
						}
					}
				}
			}
		}
	}
	return groups;
}

// Every star keeps three pixels away from the title's letters and the moon, and there are stars.
void expectStarsClearOfTheTitle(const GamePicture& picture, int rows) {
	const auto groups = brightGroups(picture, rows);
	int stars = 0;
	for (const auto& star : groups) {
		if (star.size() > 2) {
			continue;
		}
		++stars;
		int gap = GamePicture::SIZE;
		for (const auto& other : groups) {
			for (auto [x, y] : other) {
				if (other.size() > 2) {
					gap = std::min(gap, std::max(std::abs(x - star[0].first), std::abs(y - star[0].second)));
				}
			}
		}
		EXPECT_GT(gap, 3) << "a star at column " << star[0].first << ", row " << star[0].second << " beside the title";
	}
	EXPECT_GE(stars, 5) << "the sky keeps its stars";
}


} // namespace

// Rows 25 to 29 show the road 30 to 8 units ahead, where both edges are in view. On each side the
// edge line is the brightest pixel of the row, well above the verge beyond its shoulder and the
// asphalt inside it, and the lines close in towards the horizon.
TEST_F(NightDriveTest, EdgeLinesStandOutFromTheVergeAtMidDistance) {
	struct Row {
		int row;
		double rise;
	};
	// The car's light reaches the far rows faintly: a smaller rise there, the same contrast.
	const Row rows[] = {{25, 10.0}, {26, 15.0}, {27, 15.0}, {28, 15.0}, {29, 15.0}};
	GamePicture picture(standStill());
	int previousLeft = GamePicture::SIZE;
	int previousRight = -1;
	for (const Row& expected : rows) {
		const int row = expected.row;
		SCOPED_TRACE("row " + std::to_string(row));
		const int left = brightestColumn(picture, row, 4, 32);
		const int right = brightestColumn(picture, row, 32, 60);
		for (int side : {-1, 1}) {
			const int line = side < 0 ? left : right;
			const double lit = picture.luminance(line, row);
			const double verge = picture.luminance(line + 4 * side, row);
			const double asphalt = picture.luminance(line - 3 * side, row);
			EXPECT_GE(lit, verge + expected.rise) << "column " << line;
			EXPECT_GE(lit, 2.5 * verge) << "column " << line;
			EXPECT_GE(lit, 1.4 * asphalt) << "column " << line;
		}
		EXPECT_LT(left, previousLeft);
		EXPECT_GT(right, previousRight);
		previousLeft = left;
		previousRight = right;
	}
}

// Beyond its dashes the centre line goes on as a line to the trees' vanishing point, brighter
// than the lanes beside it.
TEST_F(NightDriveTest, CentreLineShowsBeyondItsDashes) {
	GamePicture picture(standStill());
	for (int row : {25, 26}) {
		SCOPED_TRACE("row " + std::to_string(row));
		const int centre = brightestColumn(picture, row, 28, 36);
		const double lit = picture.luminance(centre, row);
		EXPECT_GE(lit, 1.4 * picture.luminance(centre - 3, row));
		EXPECT_GE(lit, 1.4 * picture.luminance(centre + 3, row));
		EXPECT_GE(lit, 15.0);
	}
}

// At top speed the player closes in on a traffic car at top speed less the car's own. In either
// lane the car shows clearly from 1.5 s before it can hit all the way in: at every distance from
// there a dozen pixels or more of the picture are brighter than without it.
TEST_F(NightDriveTest, TrafficCarShowsFromOneAndAHalfSecondsBeforeItCanHit) {
	MY_Scene_Main* scene = standStill();
	const float warning = (topSpeed() - TRAFFIC_SPEED) * 60.0f * 1.5f;
	ASSERT_GT(warning, 13.0f);
	Transform* car = scene->traffic.at(0)->primaryParent();
	for (float lane : {-1.0f, 1.0f}) {
		const float x = lane * scene->roadWidth * LANE_OFFSET;
		car->translate(x, 0.0f, scene->roadLength * 1.5f, false);
		const GamePicture without = redrawn(scene);
		for (float z = warning; z > 3.0f; z -= 0.5f) {
			car->translate(x, 0.0f, z, false);
			const GamePicture with = redrawn(scene);
			int brighter = 0;
			for (int row = 0; row < GamePicture::SIZE; ++row) {
				for (int column = 0; column < GamePicture::SIZE; ++column) {
					brighter += with.luminance(column, row) >= without.luminance(column, row) + 16.0;
				}
			}
			EXPECT_GE(brighter, 12) << "lane " << x << ", " << z << " units ahead";
		}
	}
}

// Two rows of trees line the road: every tree stands beside it on its own side, and the rows
// lean in towards the far end without reaching onto the road.
TEST_F(NightDriveTest, TreesStandBesideTheRoadAndLeanInTowardsItsFarEnd) {
	MY_Scene_Main* scene = standStill();
	const float edge = scene->roadWidth * ROAD_EDGE_FACTOR * 0.5f;
	float nearest[2] = {scene->roadLength, scene->roadLength};
	float farthest[2] = {0.0f, 0.0f};
	float nearX[2] = {0.0f, 0.0f};
	float farX[2] = {0.0f, 0.0f};
	for (size_t i = 0; i < scene->trees.size(); ++i) {
		// The trees alternate left and right.
		const int side = static_cast<int>(i % 2);
		const glm::vec4 foot = scene->trees[i]->primaryParent()->getCumulativeModelMatrix() * glm::vec4(0, 0, 0, 1);
		EXPECT_GE(std::fabs(foot.x), edge - 1e-4f) << "tree " << i << " at z " << foot.z;
		EXPECT_EQ(foot.x > 0.0f, side == 1) << "tree " << i;
		if (foot.z < nearest[side]) {
			nearest[side] = foot.z;
			nearX[side] = std::fabs(foot.x);
		}
		if (foot.z > farthest[side]) {
			farthest[side] = foot.z;
			farX[side] = std::fabs(foot.x);
		}
	}
	for (int side : {0, 1}) {
		EXPECT_LT(farX[side], nearX[side] - 0.2f) << "side " << side;
	}
}


TEST_F(NightDriveTest, StarsKeepClearOfTheTitlesLetters) {
	frames(2);
	redraw();
	{
		SCOPED_TRACE("title");
		expectStarsClearOfTheTitle(GamePicture::ofWindow(), 28);
	}
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	endTheRun(scene);
	frames(2);
	ASSERT_EQ(game->currentSceneKey, "gameover");
	redraw();
	SCOPED_TRACE("game over");
	expectStarsClearOfTheTitle(GamePicture::ofWindow(), 26);
}

// The world of the drive (road, trees, traffic) drawn over a clear target leaves every pixel clear
// or opaque: no tree has a half-clear edge that would hide the trees behind it and let the sky
// show through instead.
TEST_F(NightDriveTest, TreesHaveNoHalfClearEdgesForTheSkyToShowThrough) {
	MY_Scene_Main* scene = standStill();
	StandardFrameBuffer target(false);
	resizeTarget(target, GamePicture::SIZE, GamePicture::SIZE);
	FrameBufferInterface::pushFramebufferStack(target.framebufferId);
	glClearColor(0, 0, 0, 0);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	// The base class's render: the world alone, without the sky and the enlarged picture.
	renderFrame([scene](MatrixStack* stack, RenderOptions* options) { scene->Scene::render(stack, options); },
		GamePicture::SIZE, GamePicture::SIZE);
	const std::vector<uint8_t> world = readPixels(0, 0, GamePicture::SIZE, GamePicture::SIZE);
	FrameBufferInterface::popFramebufferStack();
	int opaque = 0;
	int halfClear = 0;
	for (size_t i = 3; i < world.size(); i += 4) {
		opaque += world[i] == 255;
		halfClear += world[i] != 0 && world[i] != 255;
	}
	EXPECT_EQ(halfClear, 0);
	EXPECT_GT(opaque, 1000) << "the road and the trees were drawn";
}
