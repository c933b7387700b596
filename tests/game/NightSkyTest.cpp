// The night behind the road, drawn by its content shader into a 64 x 64 target as the road
// scene does.
#include "Compare.h"
#include "LogCapture.h"
#include "NightSky.h"
#include "RepoRootGLTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NightSkyTest : public RepoRootGLTest {
protected:
	// The sky at `seconds`, RGBA, bottom row first.
	std::vector<uint8_t> drawn(NightSky& sky, float seconds) {
		sky.setTime(seconds);
		glViewport(0, 0, WIDTH, HEIGHT);
		glClearColor(1, 0, 1, 0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		sky.render();
		return pixels(0, 0, WIDTH, HEIGHT);
	}
};

bool star(const Pixel& p) {
	return std::min({p[0], p[1], p[2]}) > 60;
}

// The rows from the bottom that lie below the horizon.
const int GROUND_ROWS = 40;

} // namespace

// Below the horizon one dark field colour; above it a blue sky, darkest at the top, with single
// stars that keep a row clear of the horizon. Everything is opaque.
TEST_F(NightSkyTest, PaintsFieldsBelowTheHorizonAndAStarrySkyAbove) {
	LogCapture log;
	NightSky sky;
	const std::vector<uint8_t> picture = drawn(sky, 0.0f);
	const Pixel field = pixelAt(picture, WIDTH, 0, 0);
	EXPECT_GE(field[1], field[0]);
	EXPECT_GE(field[1], field[2]);
	EXPECT_LT(field[1], 40);
	int stars = 0;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			const Pixel p = pixelAt(picture, WIDTH, x, y);
			EXPECT_EQ(p[3], 255) << x << ", " << y;
			if (y < GROUND_ROWS) {
				EXPECT_TRUE(sameColour(p, field)) << x << ", " << y;
			} else if (star(p)) {
				++stars;
				EXPECT_GT(y, GROUND_ROWS) << "a star on the horizon at " << x;
			} else {
				EXPECT_GT(p[2], p[0]) << x << ", " << y;
				EXPECT_GT(p[2], p[1]) << x << ", " << y;
			}
		}
	}
	EXPECT_GE(stars, 10);
	EXPECT_LT(stars, 200);
	EXPECT_GT(pixelAt(picture, WIDTH, 0, GROUND_ROWS)[2], pixelAt(picture, WIDTH, 0, HEIGHT - 1)[2]) << "the sky darkens upwards";
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
}

// The stars twinkle with time; nothing else changes.
TEST_F(NightSkyTest, StarsTwinkleAndTheRestStaysStill) {
	NightSky sky;
	const std::vector<uint8_t> first = drawn(sky, 0.0f);
	const std::vector<uint8_t> later = drawn(sky, 0.8f);
	int twinkled = 0;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			const Pixel a = pixelAt(first, WIDTH, x, y);
			const Pixel b = pixelAt(later, WIDTH, x, y);
			if (a != b) {
				// A star is white light over the sky: all three channels brighten or dim together.
				EXPECT_GE(y, GROUND_ROWS) << x;
				const bool brighter = b[0] + b[1] + b[2] > a[0] + a[1] + a[2];
				for (int c = 0; c < 3; ++c) {
					EXPECT_TRUE(brighter ? b[c] >= a[c] : b[c] <= a[c]) << x << ", " << y << " channel " << c;
				}
				++twinkled;
			}
		}
	}
	EXPECT_GE(twinkled, 5);
}
