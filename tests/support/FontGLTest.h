#pragma once

#include "DrawGLTest.h"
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

// A drawing window plus the engine's FreeType library, as start-up would have them.
class FontGLTest : public DrawGLTest {
protected:
	void setUpGL() override { ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0); }
	void tearDownGL() override {
		FT_Done_FreeType(freeTypeLibrary);
		freeTypeLibrary = nullptr;
		setWindowSizeSource({});
		selectedMonitor = nullptr;
		DrawGLTest::tearDownGL();
	}
};

} // namespace fonttest
