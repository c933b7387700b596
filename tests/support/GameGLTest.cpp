/*
 * Wraps the repo-root fixture's steps with content set-up and teardown.
 */
#include "GameGLTest.h"

#include "ContentTeardown.h"

void GameGLTest::setUpGL() {
	RepoRootGLTest::setUpGL();
	setUpContent();
}

void GameGLTest::tearDownGL() {
	tearDownContent();
	RepoRootGLTest::tearDownGL();
}
