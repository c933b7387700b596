/*
 * Copies a FreeType slot's layout data into a glyph and keeps its texture and quad in step with
 * it; a later slot refills the same two objects.
 */
#include "render/Glyph.h"

#include "render/GlyphMesh.h"
#include "render/GlyphTexture.h"

Glyph::Glyph(FT_GlyphSlot slot, wchar_t characterIn, bool antiAliased) : NodeResource(false), character(characterIn) {
	name = "Glyph";
	setFromSlot(slot, antiAliased);
}

Glyph::~Glyph() {
	// The mesh goes first: it gives back its reference on the texture.
	delete mesh;
	mesh = nullptr;
	delete texture;
	texture = nullptr;
}

void Glyph::setFromSlot(FT_GlyphSlot slot, bool antiAliased) {
	advance = slot->advance;
	metrics = slot->metrics;
	bitmapLeft = slot->bitmap_left;
	bitmapTop = slot->bitmap_top;
	// Refilled in place, so the mesh's reference on the texture stays valid across resizes.
	if (texture == nullptr) {
		texture = new GlyphTexture(slot->bitmap);
	} else {
		texture->setData(slot->bitmap);
	}
	if (mesh != nullptr) {
		mesh->fitToGlyph(slot, antiAliased);
		return;
	}
	// Made once, after the texture exists, so the quad can take its reference on it.
	mesh = new GlyphMesh(slot, antiAliased);
	mesh->addTexture(texture);
}

void Glyph::load() {
	if (!loaded) {
		// The texture before the mesh, mirroring the order they were made in.
		texture->load();
		mesh->load();
	}
	NodeLoadable::load();
}

void Glyph::unload() {
	if (loaded) {
		texture->unload();
		mesh->unload();
	}
	NodeLoadable::unload();
}
