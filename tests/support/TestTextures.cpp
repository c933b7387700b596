/*
 * Sets a texture's size fields by hand and gives it a malloc'd copy of the pixel bytes, optionally
 * uploading it through load.
 */
#include "TestTextures.h"

#include "render/Texture.h"

#include <cstdlib>
#include <cstring>

void sizeTexture(Texture* texture, int width, int height, int channels) {
	texture->width = width;
	texture->height = height;
	texture->channels = channels;
	texture->numPixels = width * height;
	// For example a 2 x 3 texture with 4 channels gets 6 pixels and 24 bytes; the byte vector
	// given later is not compared with this.
	texture->numBytes = width * height * channels;
}

uint8_t* mallocCopy(const std::vector<uint8_t>& pixels) {
	// Exactly the vector's size is allocated, so the bytes should match the size set by
	// sizeTexture.
	auto* copy = static_cast<uint8_t*>(std::malloc(pixels.size()));
	std::memcpy(copy, pixels.data(), pixels.size());
	return copy;
}

ProgrammaticTexture* heldTexture(int width, int height, int channels, const std::vector<uint8_t>& bytes) {
	auto* texture = new ProgrammaticTexture(false);
	sizeTexture(texture, width, height, channels);
	texture->data = mallocCopy(bytes);
	return texture;
}

ProgrammaticTexture* memoryTexture(int width, int height, int channels, const std::vector<uint8_t>& bytes) {
	ProgrammaticTexture* texture = heldTexture(width, height, channels, bytes);
	texture->load();
	return texture;
}
