/*
 * Drives the road game under test control. Set-up points the engine clock at the fixture's `now`,
 * seeds randomness and builds the resources and game; each frame moves `now` on by 1/60 s before
 * one loop step. Input goes straight into the engine's keyboard and mouse and is held across one
 * frame. Teardown deletes the game and resources, clears held input and restores the globals
 * set-up changed.
 */
#include "RoadGameTest.h"

#include "DrawGLTest.h"
#include "MY_Game.h"
#include "MY_ResourceManager.h"
#include "MY_Scene_Main.h"
#include "MY_Scene_Menu.h"
#include "Poll.h"
#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/Random.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "core/WindowCallbacks.h"
#include "render/PerspectiveCamera.h"

#include <GLFW/glfw3.h>

void RoadGameTest::setUpGL() {
	GameGLTest::setUpGL();
	// After a failed base set-up, game and resources stay null, which the deletes in teardown
	// accept.
	if (HasFatalFailure()) {
		return;
	}
	// The clock lambda reads `now` on each call, so every change frame() makes is what the engine
	// sees.
	setEngineClock([this] { return now; });
	previousSettings = engineSettings;
	engineSettings.fps = 60;
	// The last step time is matched to the controlled clock before the first frame.
	lastStepTime = now;
	// A fixed seed makes the random choices the same on every run.
	seedRandom(1);
	windowFocused = true;
	resources = new MY_ResourceManager();
	game = new MY_Game();
	game->init();
}

void RoadGameTest::tearDownGL() {
	delete game;
	delete resources;
	Mouse::getInstance()->held.clear();
	Keyboard::getInstance()->keysDown.clear();
	MY_Game::windowResized = false;
	drawDebug = false;
	engineSettings = previousSettings;
	// A fullscreen toggle put a window of the engine's own in place of the test's.
	window = mainWindow;
	selectedMonitor = nullptr;
	GameGLTest::tearDownGL();
}

void RoadGameTest::frame() {
	// Time moves on before the step, so each step sees exactly 1/60 s since the one before,
	// matching fps 60.
	now += 1.0 / 60.0;
	game->runLoopStep();
}

void RoadGameTest::frames(int count) {
	for (int i = 0; i < count; ++i) {
		frame();
	}
}

void RoadGameTest::click() {
	Mouse::getInstance()->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	// The button is down for exactly one loop step.
	frame();
	Mouse::getInstance()->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
}

void RoadGameTest::key(int code) {
	Keyboard::getInstance()->keyDownListener(code);
	frame();
	Keyboard::getInstance()->keyUpListener(code);
}

MY_Scene_Menu* RoadGameTest::menu() {
	// at throws when there is no "menu" scene, whereas road gives null for a missing one.
	return dynamic_cast<MY_Scene_Menu*>(game->scenes.at("menu"));
}

MY_Scene_Main* RoadGameTest::road() {
	auto found = game->scenes.find("main");
	// dynamic_cast also gives null when the "main" scene is of another type.
	return found == game->scenes.end() ? nullptr : dynamic_cast<MY_Scene_Main*>(found->second);
}

MY_Scene_Main* RoadGameTest::startDriving() {
	// 40 frames at 1/60 s are about 0.67 s of clock time.
	frames(40);
	click();
	// EXPECT lets the test go on, so the scene returned may still be null when the switch did not
	// happen.
	EXPECT_EQ(game->currentSceneKey, "main");
	return road();
}

void RoadGameTest::endTheRun(MY_Scene_Main* scene) {
	// With no health left, the edge hit that nudgeOffTheRoad sets up is the one that ends the run.
	scene->health = 0;
	nudgeOffTheRoad(scene);
}

Texture* RoadGameTest::picture(const std::string& id) {
	return Scenario::lookupTexture(id)->texture;
}

void RoadGameTest::resizeWindow(int width, int height) {
	glfwSetWindowSize(window, width, height);
	// Waits for the size the engine records, within pollEventsUntil's default four seconds.
	const bool resized = pollEventsUntil([&] { return engineWindowSize() == std::make_pair(width, height); });
	// A failed ASSERT returns from this helper only; the message shows the size the window system
	// reports.
	ASSERT_TRUE(resized) << "the window stayed " << windowSize(window).first << " x " << windowSize(window).second;
}

std::vector<uint8_t> RoadGameTest::drawnWindow() {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	// Drawn at the main window's current size, then read back whole.
	renderFrame(game->currentScene, width, height);
	return readPixels(0, 0, width, height);
}

void RoadGameTest::redraw() {
	game->drawScene();
}

void nudgeOffTheRoad(MY_Scene_Main* scene) {
	scene->speed = 0.2f;
	Transform* place = scene->camera->primaryParent();
	// Only x changes, to -2; y and z are passed back as they were.
	place->translate(-2.0f, place->translation.y, place->translation.z, false);
}
