// The whole game driven frame by frame: a controlled clock, input put into the engine's own
// mouse and keyboard, scene switches carried out by the frame loop.
#include "Compare.h"
#include "GameOver.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "MY_Scene_Menu.h"
#include "Poll.h"
#include "OnPrivateDisplay.h"
#include "RoadGameTest.h"
#include "WindowSizeQueries.h"
#include "content/AssetMesh.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Mouse.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "core/WindowCallbacks.h"
#include "core/WindowSize.h"
#include "render/MeshEntity.h"
#include "render/MousePerspectiveCamera.h"
#include "render/PerspectiveCamera.h"
#include "render/Plane.h"
#include "render/TriMesh.h"
#include "ui/TextArea.h"
#include "ui/UILayer.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stb/stb_image.h>

namespace {

class GameFlowTest : public RoadGameTest {};

// Reads what the X server shows, which only a server of its own makes certain: on the shared one
// another test's fullscreen window can lie over any corner.
using GameFlowScreenTest = OnPrivateDisplay<RoadGameTest>;

} // namespace

TEST_F(GameFlowTest, MenuWaitsHalfASecondThenStartsOneRoadSceneThatEscKeepsAndAStartResumes) {
	EXPECT_EQ(game->currentSceneKey, "menu");
	frames(5);
	click();
	key(GLFW_KEY_SPACE);
	frame();
	EXPECT_EQ(game->currentSceneKey, "menu");
	EXPECT_EQ(road(), nullptr);
	EXPECT_FALSE(menu()->ready);

	frames(30);
	EXPECT_TRUE(menu()->ready);
	click();
	EXPECT_EQ(game->currentSceneKey, "main");
	MY_Scene_Main* first = road();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(cursorMode, GLFW_CURSOR_DISABLED);

	// Drive a little, then leave with Esc: the scene stays as it was.
	Mouse::getInstance()->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	frames(30);
	Mouse::getInstance()->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
	key(GLFW_KEY_ESCAPE);
	EXPECT_EQ(game->currentSceneKey, "menu");
	EXPECT_EQ(cursorMode, GLFW_CURSOR_NORMAL);
	ASSERT_EQ(road(), first);
	const float speed = first->speed;
	const float distance = first->distance;
	const float x = first->camera->primaryParent()->translation.x;
	EXPECT_GT(speed, 0.0f);
	frames(20);
	// Esc in the menu does nothing; Space starts again, still ready.
	key(GLFW_KEY_ESCAPE);
	EXPECT_EQ(game->currentSceneKey, "menu");
	key(GLFW_KEY_SPACE);
	EXPECT_EQ(game->currentSceneKey, "main");
	EXPECT_EQ(road(), first);
	EXPECT_EQ(first->speed, speed);
	EXPECT_EQ(first->distance, distance);
	EXPECT_EQ(first->camera->primaryParent()->translation.x, x);
}

TEST_F(GameFlowTest, FourthHitEndsTheRunWithTheDistanceDriven) {
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	EXPECT_EQ(scene->healthIcon->background->mesh->textures.at(0), picture("health_3"));
	EXPECT_EQ(scene->speedIcon->background->mesh->textures.at(0), picture("speed_0"));
	for (int hit = 1; hit <= 3; ++hit) {
		nudgeOffTheRoad(scene);
		frame();
		EXPECT_EQ(scene->health, 3 - hit);
		EXPECT_FLOAT_EQ(scene->camera->primaryParent()->translation.x, -1.05f);
		EXPECT_FLOAT_EQ(scene->steer, 5.0f);
		EXPECT_EQ(scene->healthIcon->background->mesh->textures.at(0), picture("health_" + std::to_string(3 - hit)));
		ASSERT_EQ(game->currentSceneKey, "main");
	}
	nudgeOffTheRoad(scene);
	scene->distance = 1234.5f - 0.194535f;
	LogCapture log;
	frame();
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{}) << "a game over is normal play";
	EXPECT_EQ(game->currentSceneKey, "gameover");
	EXPECT_EQ(road(), nullptr) << "the road scene goes with the switch";
	auto* over = dynamic_cast<GameOver*>(game->scenes.at("gameover"));
	ASSERT_NE(over, nullptr);
	TextArea* text = nullptr;
	over->uiLayer->applyToTree([&text](NodeUI* node) {
		if (auto* area = dynamic_cast<TextArea*>(node)) {
			text = area;
		}
	}, false);
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->text, L"Drove 12 km");
	EXPECT_EQ(cursorMode, GLFW_CURSOR_NORMAL);
}

TEST_F(GameFlowTest, ClickOnGameOverReturnsToAMenuReadyAgainAndANewRoad) {
	MY_Scene_Main* scene = startDriving();
	endTheRun(scene);
	frame();
	ASSERT_EQ(game->currentSceneKey, "gameover");
	auto* over = dynamic_cast<GameOver*>(game->scenes.at("gameover"));
	click();
	EXPECT_EQ(game->currentSceneKey, "gameover") << "no click before the pause is over";
	frames(35);
	EXPECT_TRUE(over->done);
	key(GLFW_KEY_SPACE);
	EXPECT_EQ(game->currentSceneKey, "gameover") << "Space does not leave the game over";
	click();
	EXPECT_EQ(game->currentSceneKey, "menu");
	EXPECT_EQ(game->scenes.count("gameover"), 0u);
	EXPECT_FALSE(menu()->ready);
	click();
	EXPECT_EQ(game->currentSceneKey, "menu") << "the menu waits again";
	frames(35);
	click();
	ASSERT_EQ(game->currentSceneKey, "main");
	EXPECT_EQ(road()->health, 3);
	EXPECT_EQ(road()->shownSpeedIndex, 0);
	// The second road scene dressed the catalogue meshes without stacking textures.
	for (const char* id : {"road", "tree", "car"}) {
		EXPECT_EQ(Scenario::lookupMesh(id)->meshes[0]->textures.size(), 1u) << id;
	}
}

TEST_F(GameFlowTest, GameOverLeftWithEscIsReplacedByTheNextOne) {
	for (int run = 0; run < 2; ++run) {
		MY_Scene_Main* scene = startDriving();
		ASSERT_NE(scene, nullptr);
		endTheRun(scene);
		frame();
		ASSERT_EQ(game->currentSceneKey, "gameover");
		key(GLFW_KEY_ESCAPE);
		ASSERT_EQ(game->currentSceneKey, "menu");
		EXPECT_EQ(game->scenes.count("gameover"), 1u);
	}
}

TEST_F(GameFlowTest, WindowIsKeptSquareAndAZeroSizeWindowChangesNothing) {
	glfwSetWindowSize(window, 120, 90);
	for (int i = 0; i < 50; ++i) {
		glfwPollEvents();
	}
	MY_Game::windowResized = false;
	game->lastWindowSide = 64;
	frame();
	EXPECT_TRUE(MY_Game::windowResized);
	EXPECT_EQ(game->lastWindowSide, 90);
	int width = 0, height = 0;
	for (int i = 0; i < 50 && width != 90; ++i) {
		glfwPollEvents();
		glfwGetWindowSize(window, &width, &height);
	}
	EXPECT_EQ(width, 90);
	EXPECT_EQ(height, 90);

	MY_Scene_Main* scene = startDriving();
	setWindowSizeSource([](int* w, int* h) {
		*w = 0;
		*h = 0;
	});
	frames(5);
	EXPECT_TRUE(std::isfinite(scene->steer));
	glfwGetWindowSize(window, &width, &height);
	EXPECT_EQ(width, 90) << "no request for a 0 x 0 window";
	setWindowSizeSource(nullptr);
	frames(5);
	EXPECT_TRUE(std::isfinite(scene->steer));
}

TEST_F(GameFlowTest, KeysOneAndTwoSwitchCameraAndDebugDrawing) {
	MY_Scene_Main* scene = startDriving();
	EXPECT_EQ(scene->activeCamera, scene->camera);
	key(GLFW_KEY_1);
	EXPECT_EQ(scene->activeCamera, scene->mouseCamera);
	key(GLFW_KEY_1);
	EXPECT_EQ(scene->activeCamera, scene->camera);
	key(GLFW_KEY_2);
	EXPECT_TRUE(drawDebug);
	key(GLFW_KEY_2);
	EXPECT_FALSE(drawDebug);
}

// F12 saves what the window shows: in a window that is not square (fullscreen, where the game
// leaves the size alone) the bands beside the picture are black on screen, and so they are in
// the file; the title's half-transparent "CLICK" is saved as the screen blends it.
TEST_F(GameFlowScreenTest, ScreenshotsOfTheScenesAreOpaqueAndMatchTheWindow) {
	constexpr int width = 96;
	constexpr int height = 64;
	engineSettings.fullscreen = true;
	resizeWindow(width, height);
	placeOnTop(window, 8, 8);
	// The shots land under the working folder; the content is read through a link.
	TempDir folder(true);
	std::filesystem::create_directory_symlink(std::filesystem::path(FERN_SOURCE_DIR) / "assets", "assets");
	std::filesystem::create_directories("data/images");
	std::filesystem::create_directories("data/screenshots");

	auto shootAndCompare = [&](const std::string& scene) {
		SCOPED_TRACE(scene);
		ASSERT_EQ(game->currentSceneKey, scene);
		std::filesystem::remove_all("data/screenshots");
		std::filesystem::create_directory("data/screenshots");
		key(GLFW_KEY_F12);
		const std::vector<uint8_t> shown = screenPixels(window, 0, 0, width, height);
		const std::filesystem::directory_iterator file("data/screenshots");
		ASSERT_NE(file, std::filesystem::directory_iterator()) << "no screenshot";
		int w = 0, h = 0, channels = 0;
		uint8_t* loaded = stbi_load(file->path().c_str(), &w, &h, &channels, 4);
		ASSERT_NE(loaded, nullptr);
		const std::vector<uint8_t> saved(loaded, loaded + static_cast<size_t>(w) * h * 4);
		stbi_image_free(loaded);
		ASSERT_EQ(std::make_pair(w, h), std::make_pair(width, height));
		int mismatches = 0;
		for (int row = 0; row < height; ++row) {
			for (int x = 0; x < width; ++x) {
				// The file's rows run top first, the screen read-back's bottom first.
				mismatches += pixelAt(saved, width, x, row) == pixelAt(shown, width, x, height - 1 - row) ? 0 : 1;
			}
		}
		EXPECT_EQ(mismatches, 0) << "pixels of the file unlike the window's (alpha included)";
	};
	frames(40);
	shootAndCompare("menu");
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	frames(5);
	shootAndCompare("main");
	endTheRun(scene);
	frame();
	shootAndCompare("gameover");
}

TEST_F(GameFlowTest, TheSquareWindowIsKnownAtOnceAndRoadFramesAskNoWindowSize) {
	// Followed as the engine follows the window it makes.
	followWindowSize(window);
	glfwSetWindowSize(window, 120, 90);
	ASSERT_TRUE(pollEventsUntil([&] { return engineWindowSize() == std::make_pair(120, 90); }));
	frame();
	EXPECT_EQ(engineWindowSize(), std::make_pair(90, 90));
	EXPECT_EQ(windowSize(window), engineWindowSize()) << "as the server has it, before any event";

	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	Mouse::getInstance()->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	const long before = windowSizeQueries();
	for (int i = 0; i < 30; ++i) {
		onCursorMove(window, 40.0 + i, 45.0);
		frame();
	}
	EXPECT_EQ(windowSizeQueries(), before);
	EXPECT_GT(scene->speed, 0.0f) << "it drove";
	Mouse::getInstance()->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
	stopFollowingWindowSize(window);
}
