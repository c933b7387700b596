// The window size taken from the primary monitor when the settings ask for 0 x 0.

#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Log.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

TEST(PrimaryVideoMode, NinetyPercentOfTheModeTruncated) {
	engineSettings.resolution.x = 0;
	engineSettings.resolution.y = 0;
	GLFWvidmode mode{1001, 555, 8, 8, 8, 60};
	applyDefaultResolution(&mode);
	EXPECT_EQ(engineSettings.resolution.x, 900);
	EXPECT_EQ(engineSettings.resolution.y, 499);
}

TEST(PrimaryVideoMode, NoModeIsAMonitorErrorOnlyWhenTheSizeIsNeeded) {
	engineSettings.resolution.x = 0;
	engineSettings.resolution.y = 0;
	try {
		applyDefaultResolution(nullptr);
		ADD_FAILURE() << "a missing video mode was read";
	} catch (const FernException& e) {
		EXPECT_STREQ(e.what(), "monitor error");
	}

	engineSettings.resolution.x = 640;
	engineSettings.resolution.y = 480;
	EXPECT_NO_THROW(applyDefaultResolution(nullptr));
	EXPECT_EQ(engineSettings.resolution.x, 640);
	EXPECT_EQ(engineSettings.resolution.y, 480);
}
