/*
 * Copies a rectangle of the parent texture's pixels into this texture's own buffer. When the
 * parent holds no pixels, its image is read just for the copy and dropped again. The patch takes
 * the parent's channel count and mipmap setting.
 */
#include "render/Patch.h"

#include "core/Log.h"

#include <cstdlib>
#include <cstring>

Patch::Patch(Texture* parentIn)
	: Texture("", false, false, parentIn->generateMipmaps), parent(parentIn) {}

void Patch::loadImageData() {
	std::free(data);
	data = nullptr;

	// A parent that does not keep its pixels reads its image once for the whole copy.
	const bool parentReadHere = parent->data == nullptr;
	if (parentReadHere) {
		parent->loadImageData();
	}

	channels = parent->channels;
	// A rectangle reaching past the parent is logged and becomes a 0x0 image with no buffer, so
	// the copy loop below does nothing.
	if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 > parent->width || y1 > parent->height) {
		logError("Patch [" + std::to_string(x0) + ", " + std::to_string(x1) + ") x [" + std::to_string(y0) + ", " +
		         std::to_string(y1) + ") lies outside its " + std::to_string(parent->width) + "x" +
		         std::to_string(parent->height) + " parent texture \"" + parent->src + "\"");
		width = 0;
		height = 0;
	} else {
		width = x1 - x0;
		height = y1 - y0;
	}
	numPixels = width * height;
	numBytes = numPixels * channels;
	data = numBytes > 0 ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(numBytes))) : nullptr;

	const size_t rowBytes = static_cast<size_t>(width) * channels;
	const size_t parentRowBytes = static_cast<size_t>(parent->width) * parent->channels;
	// Also guarded on the parent's buffer, which may still be empty after its image was read.
	for (int32_t y = 0; y < height && data != nullptr && parent->data != nullptr; ++y) {
		// Example: a 64-pixel-wide, 4-channel parent has 256-byte rows; with x0 = 16 and y0 = 8,
		// row y is copied from byte (8 + y) * 256 + 64.
		std::memcpy(data + y * rowBytes, parent->data + (y0 + y) * parentRowBytes + static_cast<size_t>(x0) * channels, rowBytes);
	}

	if (parentReadHere) {
		parent->unloadImageData();
	}
}
