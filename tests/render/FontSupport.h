#pragma once

// Shared pieces of the font tests: FreeType's own rendering of a character to compare glyphs
// against (the fonts and the fixture are the shared FontGLTest's).

#include "FontGLTest.h"
#include "TextureImages.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace fonttest {

// A bitmap's rows top first, each exactly width bytes, read through its pitch.
inline std::vector<uint8_t> grayRows(const FT_Bitmap& bitmap) {
	std::vector<uint8_t> bytes;
	for (unsigned row = 0; row < bitmap.rows; ++row) {
		const uint8_t* start = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
		bytes.insert(bytes.end(), start, start + bitmap.width);
	}
	return bytes;
}

// FreeType's own rendering of one character, on a face of our own.
struct Reference {
	FT_Pos advanceX = 0;
	FT_Pos advanceY = 0;
	FT_Glyph_Metrics metrics{};
	int left = 0;
	int top = 0;
	unsigned width = 0;
	unsigned rows = 0;
	std::vector<uint8_t> coverage;
};

inline Reference renderReference(const std::string& path, unsigned pixels, wchar_t character) {
	Reference result;
	FT_Face face = nullptr;
	EXPECT_EQ(FT_New_Face(freeTypeLibrary, path.c_str(), 0, &face), 0) << path;
	if (face == nullptr) {
		return result;
	}
	FT_Set_Pixel_Sizes(face, 0, pixels);
	EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_RENDER), 0);
	const FT_GlyphSlot slot = face->glyph;
	EXPECT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_GRAY);
	result.advanceX = slot->advance.x;
	result.advanceY = slot->advance.y;
	result.metrics = slot->metrics;
	result.left = slot->bitmap_left;
	result.top = slot->bitmap_top;
	result.width = slot->bitmap.width;
	result.rows = slot->bitmap.rows;
	result.coverage = grayRows(slot->bitmap);
	FT_Done_Face(face);
	return result;
}

// Level 0 of a one-channel texture, tightly packed.
inline std::vector<uint8_t> redTexels(GLuint texture, int width, int height) {
	return textest::texels(texture, width, height, 1);
}

} // namespace fonttest
