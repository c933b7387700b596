#pragma once

#include "render/QuadMesh.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// A glyph's quad: it covers the bitmap in pixels with the pen position at the origin, the
// baseline at y = 0 and y upwards; the bitmap's first row is drawn at the top. Its texture
// list holds the glyph's GlyphTexture. The constructor needs a current GL context.
class GlyphMesh : public QuadMesh {
public:
	GlyphMesh(FT_GlyphSlot slot, bool antiAliased);

	// Places the four corners over the slot's bitmap and picks linear (anti-aliased) or
	// nearest filtering; uploads at the next load or draw.
	void fitToGlyph(FT_GlyphSlot slot, bool antiAliased);
};
