#include "GameGLTest.h"

#include "ContentTeardown.h"
#include "core/Engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

void GameGLTest::setUpGL() {
	RepoRootGLTest::setUpGL();
	ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
}

void GameGLTest::tearDownGL() {
	tearDownContent();
	RepoRootGLTest::tearDownGL();
}
