/*
 * Moves the working folder to the source tree after the base GL set-up, and before the base
 * teardown closes the sound device, clears the clock and window-size source, and moves the folder
 * back.
 */
#include "RepoRootGLTest.h"

#include "audio/NodeOpenAL.h"
#include "core/Clock.h"
#include "core/Engine.h"

void RepoRootGLTest::setUpGL() {
	GLTest::setUpGL();
	previousDir = std::filesystem::current_path();
	std::filesystem::current_path(FERN_SOURCE_DIR);
}

void RepoRootGLTest::tearDownGL() {
	closeOpenAL();
	setWindowSizeSource(nullptr);
	setEngineClock(nullptr);
	std::filesystem::current_path(previousDir);
	GLTest::tearDownGL();
}
