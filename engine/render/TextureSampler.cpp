/*
 * Holds one counted reference on its texture from construction until destruction, and forwards
 * load and unload to that texture before updating its own loaded state.
 */
#include "render/TextureSampler.h"

#include "render/Texture.h"

TextureSampler::TextureSampler(Texture* textureIn, float uIn, float vIn, float widthIn, float heightIn)
	: NodeResource(true), texture(textureIn), u(uIn), v(vIn), width(widthIn), height(heightIn) {
	if (texture != nullptr) {
		++texture->referenceCount;
	}
}

TextureSampler::~TextureSampler() {
	NodeResource::release(texture);
	texture = nullptr;
}

void TextureSampler::load() {
	if (texture != nullptr) {
		texture->load();
	}
	NodeLoadable::load();
}

void TextureSampler::unload() {
	if (texture != nullptr) {
		texture->unload();
	}
	NodeLoadable::unload();
}
