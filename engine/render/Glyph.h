#pragma once

#include "core/NodeResource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

class GlyphMesh;
class GlyphTexture;

// One rendered character of a font: what text layout needs of it (pen advance and metrics in
// 26.6 fixed point, bitmap offsets from the pen position) with its bitmap and its quad.
// Owned and deleted by its font alone; it owns its texture and its mesh.
class Glyph : public NodeResource {
public:
	GlyphMesh* mesh = nullptr;
	GlyphTexture* texture = nullptr;
	// Pixels from the baseline up to the bitmap's top row.
	int32_t bitmapTop = 0;
	// Pixels from the pen position to the bitmap's left column.
	int32_t bitmapLeft = 0;
	FT_Vector advance{0, 0};
	FT_Glyph_Metrics metrics{};
	wchar_t character;

	Glyph(FT_GlyphSlot slot, wchar_t character, bool antiAliased);
	~Glyph() override;

	// Takes over a freshly rendered slot; the texture and the mesh stay the same objects.
	void setFromSlot(FT_GlyphSlot slot, bool antiAliased);

	void load() override;
	void unload() override;
};
