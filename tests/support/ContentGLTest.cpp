#include "ContentGLTest.h"

#include "ContentTeardown.h"
#include "audio/NodeOpenAL.h"
#include "core/Engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

void ContentGLTest::setUpGL() {
	GLTest::setUpGL();
	folder = std::make_unique<ContentFolder>();
	ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
}

void ContentGLTest::tearDownGL() {
	tearDownContent();
	closeOpenAL();
	folder.reset();
	GLTest::tearDownGL();
}
