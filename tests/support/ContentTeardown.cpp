/*
 * Creates and releases the engine's global FreeType library, and clears content state left by
 * content and game tests.
 */
#include "ContentTeardown.h"

#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

void setUpContent() {
	ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
}

void tearDownContent() {
	throwOnError = false;
	throwOnWarning = false;
	ResourceManager::destruct();
	ResourceManager::scenario = nullptr;
	Scenario::destroyDefaultAssets();
	// Reset to null after release, so a repeated teardown does not free it twice.
	if (freeTypeLibrary != nullptr) {
		FT_Done_FreeType(freeTypeLibrary);
		freeTypeLibrary = nullptr;
	}
}
