#include "render/Glyph.h"

#include "render/GlyphTexture.h"

Glyph::Glyph(FT_GlyphSlot slot, wchar_t characterIn, bool antiAliased) : NodeResource(false), character(characterIn) {
	name = "Glyph";
	setFromSlot(slot, antiAliased);
}

Glyph::~Glyph() {
	// TODO(meshes): delete the mesh first (it releases its reference on the texture).
	delete texture;
	texture = nullptr;
}

void Glyph::setFromSlot(FT_GlyphSlot slot, bool antiAliased) {
	(void)antiAliased;
	advance = slot->advance;
	metrics = slot->metrics;
	bitmapLeft = slot->bitmap_left;
	bitmapTop = slot->bitmap_top;
	if (texture == nullptr) {
		texture = new GlyphTexture(slot->bitmap);
	} else {
		texture->setData(slot->bitmap);
	}
	// TODO(meshes): refit the mesh, or create it and add the texture to it.
}

void Glyph::load() {
	if (!loaded) {
		texture->load();
		// TODO(meshes): load the mesh.
	}
	NodeLoadable::load();
}

void Glyph::unload() {
	if (loaded) {
		texture->unload();
		// TODO(meshes): unload the mesh.
	}
	NodeLoadable::unload();
}
