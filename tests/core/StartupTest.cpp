#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/Random.h"
#include "audio/Gain.h"
#include "GLTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "WindowSettings.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

TEST(VideoModeChoice, NearestSumFirstOnTie) {
	struct Case {
		std::vector<std::pair<int, int>> modes;
		int wantedWidth, wantedHeight;
		int expected;
	};
	const Case cases[] = {
		{{{1600, 900}, {1680, 1050}, {1920, 1080}}, 1728, 972, 1},
		{{{1600, 900}, {1680, 1050}, {1920, 1080}}, 4000, 3000, 2},
		{{{1600, 900}, {1680, 1050}, {1920, 1080}}, 0, 0, 0},
		{{{800, 600}, {600, 800}, {1024, 768}}, 700, 700, 0},  // tie: the first in list order
		{{{1024, 768}}, 1, 1, 0},
		{{}, 800, 600, -1},
	};
	for (const Case& c : cases) {
		std::vector<GLFWvidmode> modes;
		for (auto [w, h] : c.modes) {
			GLFWvidmode mode{};
			mode.width = w;
			mode.height = h;
			modes.push_back(mode);
		}
		EXPECT_EQ(chooseVideoMode(modes.data(), static_cast<int>(modes.size()), c.wantedWidth, c.wantedHeight), c.expected)
			<< c.wantedWidth << "x" << c.wantedHeight;
	}
}

// Start-up on the 1920 x 1080 test screen, in an empty working folder.
TEST(EngineInit, DefaultResolutionIsNinetyPercentCentred) {
	TempDir dir(true);
	LogCapture log;
	engineInit();
	ASSERT_NE(mainWindow, nullptr);
	EXPECT_TRUE(std::filesystem::is_directory("data/screenshots"));
	EXPECT_TRUE(std::filesystem::is_directory("data/images"));
	EXPECT_TRUE(std::filesystem::is_regular_file("data/config.json"));

	int x = 0, y = 0;
	glfwGetWindowPos(mainWindow, &x, &y);
	EXPECT_EQ(windowSize(mainWindow), std::make_pair(1728, 972));
	EXPECT_EQ(x, (1920 - 1728) / 2);
	EXPECT_EQ(y, (1080 - 972) / 2);
	EXPECT_EQ(engineSettings.resolution.x, 1728);
	EXPECT_EQ(glfwGetInputMode(mainWindow, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
	EXPECT_EQ(windowTitle, "Untitled");
	EXPECT_NE(freeTypeLibrary, nullptr);
	EXPECT_TRUE(log.has(LogLevel::Info, "Seeded RNG with: 0"));
	EXPECT_TRUE(log.has(LogLevel::Info, "*** Fern Initialization ***"));
	// The file keeps 0 x 0: the resolved size lives in memory only.
	EXPECT_NE(readFileText("data/config.json").find("\"x\" : 0"), std::string::npos);

	engineShutdown();
	EXPECT_EQ(mainWindow, nullptr);
	EXPECT_EQ(freeTypeLibrary, nullptr);
	EXPECT_TRUE(log.has(LogLevel::Info, "*** Fern Destruction ***"));
}

TEST(EngineInit, SettingsReachGainsMonitorAndSeed) {
	TempDir dir(true);
	std::filesystem::create_directory("data");
	writeFileText("data/config.json",
		"{\"resolution\": {\"x\": 320, \"y\": 200}, \"monitor\": 5, \"rngSeed\": 1234, \"title\": \"Road test\","
		" \"gain\": {\"master\": 0.8, \"music\": 0.5, \"engine\": 0.25}}");
	engineInit();
	EXPECT_EQ(windowSize(mainWindow), std::make_pair(320, 200));
	EXPECT_EQ(engineSettings.monitor, 0) << "index limited to the one monitor there is";
	EXPECT_EQ(windowTitle, "Road test");
	EXPECT_FLOAT_EQ(masterGain, 0.8f);
	EXPECT_FLOAT_EQ(categoryGain["music"], 0.5f);
	EXPECT_FLOAT_EQ(categoryGain["engine"], 0.25f);
	EXPECT_FLOAT_EQ(categoryGain["sfx"], 1.0f);
	EXPECT_EQ(categoryGain.count("master"), 0u);

	int32_t afterInit = randomInt();
	seedRandom(1234);
	EXPECT_EQ(randomInt(), afterInit);
	engineShutdown();
}

TEST(WindowSides, ClampedBetweenTheMinimumAndTheMonitor) {
	const struct {
		int wanted;
		int monitorSide;
		int expected;
	} cases[] = {
		{800, 1920, 800},
		{64, 1920, 64},
		{1920, 1920, 1920},
		{63, 1920, 64},
		{0, 1920, 64},
		{-5, 1920, 64},
		{std::numeric_limits<int>::min(), 1920, 64},
		{100000, 1920, 1920},
		{std::numeric_limits<int>::max(), 1080, 1080},
		// No mode known, or a monitor beyond what GL framebuffers take: the engine's own limit.
		{100000, 0, MAX_WINDOW_SIDE},
		{100000, -1, MAX_WINDOW_SIDE},
		{100000, 40000, MAX_WINDOW_SIDE},
		// A monitor smaller than the game's picture still gets the smallest window.
		{100, 32, 64},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(clampWindowSide(c.wanted, c.monitorSide), c.expected) << c.wanted << " on " << c.monitorSide;
	}
}

TEST(WindowSides, ResolutionOutOfRangeIsClampedWithAWarningNamingTheSetting) {
	const GLFWvidmode mode{1920, 1080, 8, 8, 8, 60};
	const struct {
		int x, y;
		const GLFWvidmode* mode;
		int expectedX, expectedY;
		std::vector<std::string> warnings;
		bool fullscreen = false;
	} cases[] = {
		{800, 600, &mode, 800, 600, {}},
		{100000, 100000, &mode, 1920, 1080,
			{"Settings \"resolution\" 100000 by 100000 is out of range (64 by 64 to 1920 by 1080 on this monitor); using 1920 by 1080"}},
		{-5, 500, &mode, 64, 500,
			{"Settings \"resolution\" -5 by 500 is out of range (64 by 64 to 1920 by 1080 on this monitor); using 64 by 500"}},
		{0, 500, &mode, 64, 500,
			{"Settings \"resolution\" 0 by 500 is out of range (64 by 64 to 1920 by 1080 on this monitor); using 64 by 500"}},
		{100000, 50, nullptr, 16384, 64,
			{"Settings \"resolution\" 100000 by 50 is out of range (64 by 64 to 16384 by 16384 on this monitor); using 16384 by 64"}},
		// Fullscreen, the resolution only picks a video mode: one beyond the desktop's stays.
		{2560, 1440, &mode, 2560, 1440, {}, true},
		{100000, -5, &mode, 16384, 64,
			{"Settings \"resolution\" 100000 by -5 is out of range (64 by 64 to 16384 by 16384 on this monitor); using 16384 by 64"},
			true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::to_string(c.x) + " by " + std::to_string(c.y) + (c.fullscreen ? ", fullscreen" : ""));
		engineSettings.resolution.x = c.x;
		engineSettings.resolution.y = c.y;
		engineSettings.fullscreen = c.fullscreen;
		LogCapture log;
		fitResolutionToMonitor(c.mode);
		EXPECT_EQ(engineSettings.resolution.x, c.expectedX);
		EXPECT_EQ(engineSettings.resolution.y, c.expectedY);
		EXPECT_EQ(log.of(LogLevel::Warning), c.warnings);
	}
	engineSettings.fullscreen = false;
}

// What X11 would refuse (a side beyond 32767 is a BadValue, a negative one an assertion in
// the windowing library) opens at the clamped size on the 1920 x 1080 test screen.
TEST(EngineInit, ResolutionBeyondTheMonitorOpensAWindowItCanShow) {
	TempDir dir(true);
	writeWindowSettings(100000, -5);
	LogCapture log;
	engineInit();
	ASSERT_NE(mainWindow, nullptr);
	EXPECT_EQ(windowSize(mainWindow), std::make_pair(1920, 64));
	EXPECT_EQ(log.count(LogLevel::Warning, "Settings \"resolution\" 100000 by -5 is out of range (64 by 64 to 1920 by 1080 on "
		"this monitor); using 1920 by 64"), 1);
	engineShutdown();
}

namespace {

// Whether the windowing library is running, asked without its error report.
bool windowingRunning() {
	GLFWerrorfun previous = glfwSetErrorCallback(nullptr);
	int count = 0;
	const bool running = glfwGetMonitors(&count) != nullptr;
	glfwSetErrorCallback(previous);
	return running;
}

// Runs engineInit, which must fail with `error`, then checks that what it started is down again.
void expectStartFailsAndTearsDown(const std::string& error) {
	LogCapture log;
	try {
		engineInit();
		ADD_FAILURE() << "the start-up went through";
	} catch (const FernException& e) {
		EXPECT_EQ(e.what(), error);
	}
	EXPECT_EQ(mainWindow, nullptr);
	EXPECT_EQ(freeTypeLibrary, nullptr);
	EXPECT_FALSE(windowingRunning()) << "the windowing library was left running";
	EXPECT_TRUE(log.has(LogLevel::Info, "*** Fern Destruction ***"));
	EXPECT_FALSE(log.has(LogLevel::Info, "*** Fern Initialization ***"));
}

} // namespace

TEST(EngineInit, WindowThatCannotBeMadeLeavesNothingOpen) {
	TempDir dir(true);
	// Hints given while the library runs survive engineInit's glfwInit: no context has version 99.
	ASSERT_TRUE(glfwInit());
	glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 99);
	// The windowing library's reason stays in the error.
	expectStartFailsAndTearsDown("some sort of window error? (GLX: Failed to create context: GLXBadFBConfig)");
	// Everything came down: a second start-up works from scratch.
	engineInit();
	EXPECT_NE(mainWindow, nullptr);
	engineShutdown();
}

TEST(EngineInit, GlewThatCannotStartLeavesNothingOpen) {
	TempDir dir(true);
	// Mesa reads this when it makes the process's first context: GL 1.0 is too old for GLEW.
	setenv("MESA_GL_VERSION_OVERRIDE", "1.0", 1);
	expectStartFailsAndTearsDown("GLEW could not be initialised");
	unsetenv("MESA_GL_VERSION_OVERRIDE");
}
