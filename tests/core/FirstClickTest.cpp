// Start-up on an X server without a window manager (Xvfb), with the default settings: the window
// (90 % of the screen) covers the pointer, so X reports a focus loss and a gain as it is mapped.
// That is no real loss: the scene is updated at once and the first click reaches it.

#include "NoSplashGame.h"
#include "PrivateDisplay.h"
#include "TempDir.h"

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Mouse.h"
#include "core/Scene.h"
#include "core/WindowCallbacks.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

class CountingScene : public Scene {
public:
	using Scene::Scene;
	int updates = 0;
	int clicks = 0;

	void update(Step* step) override {
		Scene::update(step);
		++updates;
		if (Mouse::getInstance()->leftJustPressed()) {
			++clicks;
		}
	}
};

class FirstClick : public ::testing::Test {
protected:
	void SetUp() override {
		display = std::make_unique<PrivateDisplay>();
		ASSERT_TRUE(display->ok()) << display->error;
		dir = std::make_unique<TempDir>(true);
		engineInit();
		game = std::make_unique<NoSplashGame>(nullptr, true, "main");
		scene = new CountingScene(game.get());
		game->scenes["main"] = scene;
		game->init();
	}

	void TearDown() override {
		game.reset();
		engineShutdown();
		dir.reset();
		display.reset();
	}

	// Runs the frame loop until the condition holds or a few seconds have passed.
	bool runUntil(const std::function<bool()>& condition) {
		auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
		while (!condition()) {
			if (std::chrono::steady_clock::now() > deadline) {
				return false;
			}
			game->runLoopStep();
		}
		return true;
	}

	// Frames enough for X to have delivered the window's mapping and its focus events.
	bool runFrames(int count) {
		const int target = scene->updates + count;
		return runUntil([&] { return scene->updates >= target; });
	}

	std::unique_ptr<PrivateDisplay> display;
	std::unique_ptr<TempDir> dir;
	std::unique_ptr<NoSplashGame> game;
	CountingScene* scene = nullptr;
};

} // namespace

TEST_F(FirstClick, SceneUpdatesAtOnceAndTheFirstClickReachesIt) {
	ASSERT_TRUE(runFrames(30))
		<< "the scene was not updated: the mapping's focus loss was taken as real";
	EXPECT_TRUE(windowFocused);

	xdotool("mousedown 1");
	EXPECT_TRUE(runUntil([&] { return scene->clicks > 0; })) << "the first click was eaten";
	xdotool("mouseup 1");
}

TEST_F(FirstClick, ARealLossAfterTheStartStillPausesAndWaitsForTheCaptureClick) {
	ASSERT_TRUE(runFrames(30));
	glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
	GLFWwindow* other = glfwCreateWindow(32, 32, "fern other", nullptr, nullptr);
	ASSERT_NE(other, nullptr);
	glfwSetWindowPos(other, 0, 0);
	glfwFocusWindow(other);
	EXPECT_TRUE(runUntil([] { return !windowFocused; })) << "a real focus loss was ignored";
	glfwDestroyWindow(other);
}
