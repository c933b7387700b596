#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/Random.h"
#include "audio/Gain.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <GLFW/glfw3.h>
#include <filesystem>
#include <gtest/gtest.h>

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

	int width = 0, height = 0, x = 0, y = 0;
	glfwGetWindowSize(mainWindow, &width, &height);
	glfwGetWindowPos(mainWindow, &x, &y);
	EXPECT_EQ(width, 1728);
	EXPECT_EQ(height, 972);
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
	int width = 0, height = 0;
	glfwGetWindowSize(mainWindow, &width, &height);
	EXPECT_EQ(width, 320);
	EXPECT_EQ(height, 200);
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
