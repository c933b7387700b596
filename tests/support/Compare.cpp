#include "Compare.h"

#include <cstdlib>

std::string describe(const Pixel& p) {
	return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", "
		+ std::to_string(p[3]) + ")";
}

::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance) {
	for (int i = 0; i < 4; ++i) {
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
