#pragma once

#include "GLTest.h"
#include "core/Engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace fonttest {

// Fonts from Debian's font packages.
inline const std::string OPEN_SANS = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
inline const std::string DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Every glyph has the same advance.
inline const std::string DEJAVU_SANS_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// A GL window plus the engine's FreeType library, as start-up would have them.
class FontGLTest : public GLTest {
protected:
	void SetUp() override {
		GLTest::SetUp();
		ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
	}
	void TearDown() override {
		FT_Done_FreeType(freeTypeLibrary);
		freeTypeLibrary = nullptr;
		setWindowSizeSource({});
		selectedMonitor = nullptr;
		GLTest::TearDown();
	}
};

} // namespace fonttest
