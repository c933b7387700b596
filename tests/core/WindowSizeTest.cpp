// The main window's size as the engine reads it: asked once when the window is made, then
// followed through the windowing library's size callback, so that a frame asks the X server
// nothing. At each point the engine reads it, it equals what a query would say.
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Game.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/WindowCallbacks.h"
#include "core/WindowSize.h"
#include "GLTest.h"
#include "LogCapture.h"
#include "NoSplashGame.h"
#include "Poll.h"
#include "TempDir.h"
#include "WindowSettings.h"
#include "WindowSizeQueries.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Size = std::pair<int, int>;

// The engine started in a fresh folder with a 120 x 90 window, and a game with an empty scene.
class WindowSizeTest : public ::testing::Test {
protected:
	void SetUp() override {
		dir = std::make_unique<TempDir>(true);
		writeWindowSettings(120, 90);
		engineInit();
		game = std::make_unique<NoSplashGame>(new Scene(nullptr), true, "empty");
		game->init();
	}

	void TearDown() override {
		game.reset();
		engineShutdown();
		dir.reset();
	}

	std::unique_ptr<TempDir> dir;
	std::unique_ptr<NoSplashGame> game;
};

TEST_F(WindowSizeTest, FollowsTheSizeTheServerReportsAndOurOwnRequests) {
	EXPECT_EQ(engineWindowSize(), Size(120, 90));
	EXPECT_EQ(windowSize(mainWindow), engineWindowSize());

	// As a window manager or the user would resize it: not through GLFW.
	Display* display = glfwGetX11Display();
	XResizeWindow(display, glfwGetX11Window(mainWindow), 150, 100);
	XFlush(display);
	EXPECT_TRUE(pollEventsUntil([] { return engineWindowSize() == Size(150, 100); }));
	EXPECT_EQ(windowSize(mainWindow), engineWindowSize());

	// The game's own request is known at once, before any event arrives.
	resizeMainWindow(70, 70);
	EXPECT_EQ(engineWindowSize(), Size(70, 70));
	EXPECT_EQ(windowSize(mainWindow), engineWindowSize());
}

TEST_F(WindowSizeTest, FullscreenAndBackAreKnownAtOnce) {
	game->toggleFullscreen();
	EXPECT_EQ(engineWindowSize(), Size(1920, 1080));
	EXPECT_EQ(windowSize(mainWindow), engineWindowSize());
	game->toggleFullscreen();
	EXPECT_EQ(engineWindowSize(), Size(120, 90));
	EXPECT_EQ(windowSize(mainWindow), engineWindowSize());
}

TEST_F(WindowSizeTest, AMinimisedWindowSkipsItsFramesUntilItComesBack) {
	LogCapture log;
	// What the windowing library reports for a minimised window where the platform has it 0 x 0.
	onWindowSize(mainWindow, 0, 0);
	EXPECT_EQ(engineWindowSize(), Size(0, 0));
	game->drawScene();
	EXPECT_EQ(log.count(LogLevel::Warning, "Window size 0 -- Draw skipped"), 1);
	// Once per stretch, not every frame while it lasts.
	game->drawScene();
	EXPECT_EQ(log.count(LogLevel::Warning, "Window size 0 -- Draw skipped"), 1);

	onWindowSize(mainWindow, 120, 90);
	EXPECT_EQ(engineWindowSize(), Size(120, 90));
	game->drawScene();
	EXPECT_EQ(log.count(LogLevel::Warning, "Window size 0 -- Draw skipped"), 1);

	// A drawn frame ends the stretch: the next one warns again.
	onWindowSize(mainWindow, 0, 0);
	game->drawScene();
	EXPECT_EQ(log.count(LogLevel::Warning, "Window size 0 -- Draw skipped"), 2);
	onWindowSize(mainWindow, 120, 90);
}

TEST_F(WindowSizeTest, FramesAndCursorMovesAskTheServerNothing) {
	double now = 1000.0;
	setEngineClock([&now] { return now; });
	cursorMode = GLFW_CURSOR_NORMAL;
	const long before = windowSizeQueries();
	const uint64_t firstFrame = frameStep.cycles;
	for (int i = 0; i < 20; ++i) {
		now += 1.0 / 60.0;
		game->runLoopStep();
	}
	setEngineClock(nullptr);
	// Another test's window on the shared server may have taken the focus, and the mouse with it.
	Mouse* mouse = Mouse::getInstance();
	mouse->active = true;
	onCursorMove(mainWindow, 500.0, 10.0);
	EXPECT_EQ(frameStep.cycles - firstFrame, 20u);
	EXPECT_EQ(windowSizeQueries(), before);
	// Still clamped to the window.
	EXPECT_EQ(mouse->x, 120.0);
	EXPECT_EQ(mouse->y, 80.0);

	// A window the engine did not make reports no sizes to it: that one is asked.
	GLFWwindow* own = mainWindow;
	stopFollowingWindowSize(own);
	EXPECT_EQ(engineWindowSize(), Size(120, 90));
	EXPECT_EQ(windowSizeQueries(), before + 1);
	followWindowSize(own);
}

} // namespace
