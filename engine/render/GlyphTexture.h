#pragma once

#include "render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// One FreeType glyph bitmap as a one-channel (GL_R8) texture: one byte of coverage per pixel,
// rows top first, tightly packed. Built and refilled uploaded, so a GL context must be current.
class GlyphTexture : public Texture {
public:
	explicit GlyphTexture(FT_Bitmap bitmap);

	// Replaces the pixels with the bitmap's and uploads them again at once.
	void setData(FT_Bitmap bitmap);

	void load() override;
	// Allocates GL_R8 storage for the coverage.
	void bufferDataFirst() override;
};

// The bitmap's coverage as width x rows bytes, top row first, 0 (empty) to 255 (covered),
// whatever FreeType's pixel mode, pitch or flow; a malloc'd buffer (null when empty) that the
// caller frees. `width` and `rows` receive the copy's size.
uint8_t* copyGlyphCoverage(const FT_Bitmap& bitmap, int32_t* width, int32_t* rows);
