// The window size taken from the primary monitor when the settings ask for 0 x 0.

#include "LogCapture.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Log.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PrimaryVideoMode, NinetyPercentOfTheModeTruncated) {
	engineSettings.resolution.x = 0;
	engineSettings.resolution.y = 0;
	GLFWvidmode mode{1001, 555, 8, 8, 8, 60};
	applyDefaultResolution(&mode, &mode);
	EXPECT_EQ(engineSettings.resolution.x, 900);
	EXPECT_EQ(engineSettings.resolution.y, 499);
}

TEST(PrimaryVideoMode, NoModeIsAMonitorErrorOnlyWhenTheSizeIsNeeded) {
	engineSettings.resolution.x = 0;
	engineSettings.resolution.y = 0;
	GLFWvidmode selected{1920, 1080, 8, 8, 8, 60};
	try {
		applyDefaultResolution(nullptr, &selected);
		ADD_FAILURE() << "a missing video mode was read";
	} catch (const FernException& e) {
		EXPECT_STREQ(e.what(), "monitor error");
	}

	engineSettings.resolution.x = 640;
	engineSettings.resolution.y = 480;
	EXPECT_NO_THROW(applyDefaultResolution(nullptr, nullptr));
	EXPECT_EQ(engineSettings.resolution.x, 640);
	EXPECT_EQ(engineSettings.resolution.y, 480);
}

// The start's two steps: the default, then the fit of whatever resolution there is to the
// selected monitor. The default is brought within the selected monitor silently; only what the
// file says is warned about.
TEST(PrimaryVideoMode, TheDefaultFitsTheSelectedMonitorWithoutAWarning) {
	const GLFWvidmode large{2560, 1600, 8, 8, 8, 60};
	const GLFWvidmode small{1366, 768, 8, 8, 8, 60};
	const GLFWvidmode tiny{50, 40, 8, 8, 8, 60};
	const struct {
		const char* name;
		int x, y;
		const GLFWvidmode* primary;
		const GLFWvidmode* selected;
		bool fullscreen;
		int expectedX, expectedY;
		std::vector<std::string> warnings;
	} cases[] = {
		{"default on the primary monitor", 0, 0, &large, &large, false, 2304, 1440, {}},
		{"default on a smaller monitor", 0, 0, &large, &small, false, 1366, 768, {}},
		{"default on a larger monitor", 0, 0, &small, &large, false, 1229, 691, {}},
		{"default on a monitor smaller than the game's picture", 0, 0, &tiny, &tiny, false, 64, 64, {}},
		{"default with the selected mode unknown", 0, 0, &large, nullptr, false, 2304, 1440, {}},
		// Fullscreen, the resolution only picks one of the selected monitor's modes.
		{"default in fullscreen", 0, 0, &large, &small, true, 2304, 1440, {}},
		{"written beyond the smaller monitor", 2304, 1440, &large, &small, false, 1366, 768,
			{"Settings \"resolution\" 2304 by 1440 is out of range (64 by 64 to 1366 by 768 on this monitor); using 1366 by 768"}},
		{"written with one side 0", 0, 480, &large, &small, false, 64, 480,
			{"Settings \"resolution\" 0 by 480 is out of range (64 by 64 to 1366 by 768 on this monitor); using 64 by 480"}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		engineSettings.resolution.x = c.x;
		engineSettings.resolution.y = c.y;
		engineSettings.fullscreen = c.fullscreen;
		LogCapture log;
		applyDefaultResolution(c.primary, c.selected);
		fitResolutionToMonitor(c.selected);
		EXPECT_EQ(engineSettings.resolution.x, c.expectedX);
		EXPECT_EQ(engineSettings.resolution.y, c.expectedY);
		EXPECT_EQ(log.of(LogLevel::Warning), c.warnings);
	}
	engineSettings.fullscreen = false;
}
