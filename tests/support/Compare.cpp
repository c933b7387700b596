/*
 * Compares read-back RGBA pixels and glm vectors within tolerances, reporting failures through
 * googletest assertions and messages.
 */
#include "Compare.h"

#include <cstdlib>

std::string describe(const Pixel& p) {
	return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", "
		+ std::to_string(p[3]) + ")";
}

Pixel pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
	// Rows lie one after another, four bytes per pixel: in a 64-wide picture, (x=3, y=2) starts at
	// (2*64+3)*4 = 524. at() throws past the end.
	const size_t at = (static_cast<size_t>(y) * width + x) * 4;
	return {rgba.at(at), rgba.at(at + 1), rgba.at(at + 2), rgba.at(at + 3)};
}

bool sameColour(const Pixel& a, const Pixel& b) {
	return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance) {
	for (int i = 0; i < 4; ++i) {
		// Alpha counts here, unlike sameColour: (255,0,0,255) against (254,0,0,250) fails at the
		// default tolerance of 2.
		if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) {
			return ::testing::AssertionFailure() << "got " << describe(actual) << ", expected " << describe(expected);
		}
	}
	return ::testing::AssertionSuccess();
}

void expectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
	EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
	EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
	EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}
