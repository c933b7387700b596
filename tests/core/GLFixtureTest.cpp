// The test kit's GL fixture when no window can be made: the test fails with the reason and none of
// the derived fixture's GL set-up or clean-up runs.

#include "GLTest.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <string>

namespace {

class Recording : public GLTest {
public:
	static int setUps;
	static int tearDowns;

	// Runs the fixture's whole life as GoogleTest would around a test body.
	void live() {
		SetUp();
		TearDown();
	}

protected:
	void setUpGL() override { ++setUps; }
	void tearDownGL() override { ++tearDowns; }
	void TestBody() override {}
};

int Recording::setUps = 0;
int Recording::tearDowns = 0;

} // namespace

TEST(GLFixture, WithoutADisplayTheTestFailsWithTheReasonBeforeAnyGLSetUp) {
	const char* display = std::getenv("DISPLAY");
	const std::string previous = display != nullptr ? display : "";
	unsetenv("DISPLAY");
	EXPECT_FATAL_FAILURE(Recording().live(), "DISPLAY is not set");
	if (display != nullptr) {
		setenv("DISPLAY", previous.c_str(), 1);
	}
	EXPECT_EQ(Recording::setUps, 0);
	EXPECT_EQ(Recording::tearDowns, 0);
}

TEST(GLFixture, WithAWindowTheDerivedSetUpAndCleanUpRunOnce) {
	Recording().live();
	EXPECT_EQ(Recording::setUps, 1);
	EXPECT_EQ(Recording::tearDowns, 1);
}
