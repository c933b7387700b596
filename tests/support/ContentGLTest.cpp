/*
 * Content set-up follows the window's opening. Teardown runs in reverse, before the context
 * closes.
 */
#include "ContentGLTest.h"

#include "ContentTeardown.h"
#include "audio/NodeOpenAL.h"

void ContentGLTest::setUpGL() {
	GLTest::setUpGL();
	folder = std::make_unique<ContentFolder>();
	setUpContent();
}

void ContentGLTest::tearDownGL() {
	tearDownContent();
	closeOpenAL();
	folder.reset();
	GLTest::tearDownGL();
}
