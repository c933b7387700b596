#include "ContentGLTest.h"

#include "audio/NodeOpenAL.h"
#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

void ContentGLTest::SetUp() {
	GLTest::SetUp();
	folder = std::make_unique<ContentFolder>();
	ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
}

void ContentGLTest::TearDown() {
	throwOnError = false;
	throwOnWarning = false;
	ResourceManager::destruct();
	ResourceManager::scenario = nullptr;
	Scenario::destroyDefaultAssets();
	closeOpenAL();
	if (freeTypeLibrary != nullptr) {
		FT_Done_FreeType(freeTypeLibrary);
		freeTypeLibrary = nullptr;
	}
	folder.reset();
	GLTest::TearDown();
}
