/*
 * Turns a plane into a glyph's quad: it keeps the plane's colours, normal and texture coordinates,
 * and only the x and y of its corners follow each slot's bitmap.
 */
#include "render/GlyphMesh.h"

#include "render/MeshFactory.h"

GlyphMesh::GlyphMesh(FT_GlyphSlot slot, bool antiAliased) : QuadMesh(false) {
	name = "GlyphMesh";
	// The plane gives four white vertices facing +z with texture coordinate (0, 0) on the first,
	// top-left, corner.
	QuadMesh* plane = makePlaneMesh(false, 0.5f, 0.5f);
	// Copies the plane's four vertices and indices; the temporary plane is then deleted.
	appendMesh(plane);
	delete plane;
	fitToGlyph(slot, antiAliased);
	// Clamped so that sampling at the quad's edges does not wrap to the opposite side of the
	// bitmap.
	wrapMode = GL_CLAMP;
}

void GlyphMesh::fitToGlyph(FT_GlyphSlot slot, bool antiAliased) {
	const float left = static_cast<float>(slot->bitmap_left);
	const float top = static_cast<float>(slot->bitmap_top);
	const float width = static_cast<float>(slot->bitmap.width);
	const float rows = static_cast<float>(slot->bitmap.rows);
	// Corner order matches the plane's, top-left first. For example, left 1, top 10, width 6, rows
	// 8 gives (1, 10), (7, 10), (7, 2), (1, 2).
	const float corners[4][2] = {{left, top}, {left + width, top}, {left + width, top - rows}, {left, top - rows}};
	for (size_t i = 0; i < 4 && i < vertices.size(); ++i) {
		vertices[i].x = corners[i][0];
		vertices[i].y = corners[i][1];
	}
	dirty = true;
	magFilter = antiAliased ? GL_LINEAR : GL_NEAREST;
	minFilter = antiAliased ? GL_LINEAR : GL_NEAREST;
}
