/*
 * Drives Game::runLoopStep one call at a time under a clock the test sets by hand, covering the
 * fixed-rate gate, step timing, scene switches, zero-size and unfocused windows, and close
 * requests. The fixture installs a clock that returns its own `now` field, builds a game with two
 * CountingScenes keyed "a" and "b", and starts on "a". Each test moves `now`, calls runLoopStep,
 * and reads the scenes' counters and frameStep. CountingScene records each update and render, and
 * can request a switch from inside its own update, as a scene would in play.
 */
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/WindowCallbacks.h"
#include "GLTest.h"
#include "LogCapture.h"
#include "NoSplashGame.h"
#include "OnPrivateDisplay.h"
#include "TempDir.h"

#include <GLFW/glfw3.h>

namespace {

// Counts its updates and renders, sees the input of each update, and can ask for a switch.
class CountingScene : public Scene {
public:
	// When given, deletions points at a counter that both fixture scenes share, so a test can
	// count how many were destroyed.
	CountingScene(Game* game, int* deletions = nullptr) : Scene(game), deletions(deletions) {}
	~CountingScene() override {
		if (deletions != nullptr) {
			++*deletions;
		}
	}
	void update(Step* step) override {
		++updates;
		// Overwritten on every update, so it holds only what the latest update saw.
		sawSpaceJustDown = keyboard->keyJustDown(GLFW_KEY_SPACE);
		// The request is sent once and then cleared, so later updates of this scene do not ask
		// again.
		if (!switchTo.empty()) {
			game->requestSceneSwitch(deleteOnSwitch, switchTo);
			switchTo.clear();
		}
		Scene::update(step);
	}
	void render(MatrixStack* stack, RenderOptions* options) override {
		++renders;
		Scene::render(stack, options);
	}
	int updates = 0;
	int renders = 0;
	bool sawSpaceJustDown = false;
	std::string switchTo;
	bool deleteOnSwitch = false;
	int* deletions;
};

class FrameLoopTest : public GLTest {
protected:
	void setUpGL() override {
		engineSettings.fps = 60.0;
		// Time moves only when a test changes `now`; runLoopStep reads it through this clock.
		setEngineClock([this] { return now; });
		game = new NoSplashGame(nullptr, true, "a");
		first = new CountingScene(game, &deletions);
		game->scenes["a"] = first;
		second = new CountingScene(game, &deletions);
		game->scenes["b"] = second;
		game->init();
	}
	void tearDownGL() override {
		delete game;
		// Both overrides are reset so neither carries into the next test, even after a failure
		// midway.
		setEngineClock(nullptr);
		setWindowSizeSource(nullptr);
		GLTest::tearDownGL();
	}
	// Runs calls until one does not run a frame; returns how many ran a frame.
	int framesUntilIdle() {
		int frames = 0;
		// The cap of 1000 calls stops a gate that never closes from looping forever; the count
		// then comes back as 1000.
		for (int i = 0; i < 1000; ++i) {
			uint64_t before = frameStep.cycles;
			game->runLoopStep();
			if (frameStep.cycles == before) {
				return frames;
			}
			++frames;
		}
		return frames;
	}

	double now = 0.0;
	int deletions = 0;
	Game* game = nullptr;
	CountingScene* first = nullptr;
	CountingScene* second = nullptr;
};

// Reads what the X server shows, which only a server of its own makes certain: on the shared one
// another test's fullscreen window can lie over any corner.
using FrameLoopScreenTest = OnPrivateDisplay<FrameLoopTest>;

} // namespace

TEST_F(FrameLoopTest, FixedRateGate) {
	game->runLoopStep();
	EXPECT_EQ(first->updates, 1) << "the first call runs a frame";
	EXPECT_EQ(first->renders, 1);
	EXPECT_DOUBLE_EQ(frameStep.targetFrameDuration, 1.0 / 60.0);

	now = 0.010;
	game->runLoopStep();
	EXPECT_EQ(first->updates, 1) << "10 ms is less than one frame";

	// From the frame at 0 to 0.110 is 6.6 frame lengths. The call at 0.010 ran nothing, so six
	// frames run, one per call, and the remaining 0.6 frame (10 ms) stays in the accumulator,
	// hence the bounds below.
	now = 0.110;  // a 100 ms stall: one frame per call until caught up
	EXPECT_EQ(framesUntilIdle(), 6);
	EXPECT_EQ(first->renders, 7);
	EXPECT_LT(game->accumulator, 1.0 / 60.0);
	EXPECT_GE(game->accumulator, 0.0);
}

TEST_F(FrameLoopTest, StepClampsAfterAStallAndMarksReverse) {
	now = 1.0;  // long after the clock started: delta clamps to one target frame
	game->runLoopStep();
	EXPECT_DOUBLE_EQ(frameStep.deltaTime, 1.0 / 60.0);
	EXPECT_DOUBLE_EQ(frameStep.deltaTimeCorrection, 1.0);
	EXPECT_DOUBLE_EQ(deltaTimeCorrection, 1.0);

	now += 1.0 / 120.0;  // half a frame: the gate keeps it back, the step is not run
	// Filling the accumulator forces the gate open, so this call computes a step from the real
	// half frame: deltaTime 1/120 and correction (1/120)/(1/60) = 0.5.
	game->accumulator = 1.0;
	game->runLoopStep();
	EXPECT_NEAR(frameStep.deltaTime, 1.0 / 120.0, 1e-12);
	EXPECT_NEAR(frameStep.deltaTimeCorrection, 0.5, 1e-9);
	EXPECT_FALSE(frameStep.reverse);

	// Moving the clock back gives a negative elapsed time; the step is expected to be marked
	// reverse and still counted as the third cycle.
	now -= 0.5;
	game->accumulator = 1.0;
	game->runLoopStep();
	EXPECT_TRUE(frameStep.reverse);
	EXPECT_EQ(frameStep.cycles, 3u);
}

TEST_F(FrameLoopTest, SwitchingStepDoesNotDrawAndKeepsInput) {
	game->runLoopStep();
	first->switchTo = "b";
	// The press comes before the switching step, so the old scene's update sees it and, one frame
	// later, so does the new scene's.
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_SPACE);
	now += 1.0 / 60.0;
	game->runLoopStep();
	EXPECT_EQ(first->updates, 2);
	EXPECT_TRUE(first->sawSpaceJustDown);
	EXPECT_EQ(first->renders, 1) << "the switching step draws nothing";
	EXPECT_EQ(second->renders, 0);
	EXPECT_EQ(game->currentScene, second);
	EXPECT_EQ(game->currentSceneKey, "b");
	EXPECT_FALSE(game->switchingScene);

	now += 1.0 / 60.0;
	game->runLoopStep();
	EXPECT_TRUE(second->sawSpaceJustDown) << "the new scene sees the switching frame's press";
	EXPECT_EQ(second->renders, 1);
	EXPECT_FALSE(Keyboard::getInstance()->keyJustDown(GLFW_KEY_SPACE)) << "cleared after a drawn frame";
	EXPECT_TRUE(Keyboard::getInstance()->keyDown(GLFW_KEY_SPACE));
	// deleteOnSwitch stayed false, so the old scene survives and stays in the map.
	EXPECT_EQ(deletions, 0);
	EXPECT_EQ(game->scenes.count("a"), 1u);
}

TEST_F(FrameLoopTest, DeleteOldSceneDeletesIt) {
	first->switchTo = "b";
	first->deleteOnSwitch = true;
	game->runLoopStep();
	EXPECT_EQ(deletions, 1);
	EXPECT_EQ(game->scenes.count("a"), 0u);
	EXPECT_EQ(game->currentScene, second);
}

TEST_F(FrameLoopTest, UnknownKeyCancelsAnEarlierRequest) {
	LogCapture log;
	game->requestSceneSwitch(false, "b");
	EXPECT_TRUE(game->switchingScene);
	EXPECT_TRUE(log.has(LogLevel::Info, "newSceneKey: b"));
	// The unknown key clears the pending switch to "b" instead of leaving it in place.
	game->requestSceneSwitch(true, "nowhere");
	EXPECT_FALSE(game->switchingScene);
	EXPECT_EQ(game->newSceneKey, "");
	EXPECT_TRUE(log.has(LogLevel::Warning, "Scene \"nowhere\" does not exist, newSceneKey is now null"));
	game->runLoopStep();
	EXPECT_EQ(game->currentScene, first);
	EXPECT_EQ(first->renders, 1);
}

TEST_F(FrameLoopScreenTest, ZeroSizeWindowSkipsDrawingAndSwap) {
	placeOnTop(window, 8, 8);
	// Front buffer red, back buffer green: a swap would show green.
	glClearColor(1, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glfwSwapBuffers(window);
	glClearColor(0, 1, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);

	LogCapture log;
	// A reported 0 x 0 window makes the loop skip rendering and the buffer swap while the update
	// still runs.
	setWindowSizeSource([](int* w, int* h) { *w = 0; *h = 0; });
	game->runLoopStep();
	EXPECT_EQ(first->updates, 1) << "updates go on";
	EXPECT_EQ(first->renders, 0);
	EXPECT_TRUE(log.has(LogLevel::Warning, "Window size 0 -- Draw skipped"));
	EXPECT_EQ(screenPixel(window, 10, 10), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "no swap happened";

	setWindowSizeSource(nullptr);
	now += 1.0 / 60.0;
	game->runLoopStep();
	EXPECT_EQ(first->renders, 1);
	EXPECT_EQ(screenPixel(window, 10, 10), (std::array<uint8_t, 4>{0, 255, 0, 255})) << "a drawn frame swaps";
}

TEST_F(FrameLoopTest, UnfocusedWindowIsDrawnButNotUpdated) {
	windowFocused = false;
	game->runLoopStep();
	EXPECT_EQ(first->updates, 0);
	EXPECT_EQ(first->renders, 1);
	windowFocused = true;
	now += 1.0 / 60.0;
	game->runLoopStep();
	EXPECT_EQ(first->updates, 1);
}

TEST_F(FrameLoopTest, CloseRequestStopsTheLoop) {
	game->runLoopStep();
	EXPECT_TRUE(game->isRunning);
	glfwSetWindowShouldClose(window, GLFW_TRUE);
	now += 1.0 / 60.0;
	game->runLoopStep();
	EXPECT_FALSE(game->isRunning);
}

// Events are polled only when a frame runs: whatever "fps" the settings hold, a close request
// must end the loop within a second.
TEST_F(FrameLoopTest, CloseRequestIsHandledWithinASecondWhateverTheFps) {
	// Each value is loaded from a settings file; together they cover near-zero, fractional, zero,
	// negative and enormous rates.
	for (const char* fps : {"1e-9", "0.5", "0", "-5", "1e9"}) {
		SCOPED_TRACE(fps);
		TempDir dir;
		writeFileText(dir.file("config.json"), std::string("{\"fps\": ") + fps + "}");
		LogCapture log;
		engineSettings.load(dir.file("config.json"));
		// The previous value's close request ended the loop, so it is restarted first.
		game->isRunning = true;
		game->runLoopStep();
		ASSERT_TRUE(game->isRunning);
		const double asked = now;
		glfwSetWindowShouldClose(window, GLFW_TRUE);
		// The clock advances 10 ms per call, so about 100 calls fit in the second allowed.
		while (game->isRunning && now < asked + 1.0) {
			now += 0.01;
			game->runLoopStep();
		}
		EXPECT_FALSE(game->isRunning) << "still running a second after the close request";
		// Clearing the close flag lets the next fps value start with a running window.
		glfwSetWindowShouldClose(window, GLFW_FALSE);
	}
}
