#include "render/GlyphTexture.h"

#include "core/Engine.h"
#include "core/Log.h"

#include FT_BITMAP_H

#include <cstddef>
#include <cstdlib>
#include <cstring>

uint8_t* copyGlyphCoverage(const FT_Bitmap& bitmap, int32_t* width, int32_t* rows) {
	*width = static_cast<int32_t>(bitmap.width);
	*rows = static_cast<int32_t>(bitmap.rows);
	// A space has a 0 x 0 bitmap with no buffer at all.
	if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.buffer == nullptr) {
		return nullptr;
	}

	// FreeType unpacks monochrome and few-grey bitmaps, drops row padding and turns an upward
	// flow into rows top first; alignment 1 leaves rows of exactly width bytes.
	FT_Bitmap converted;
	FT_Bitmap_Init(&converted);
	const FT_Error error = FT_Bitmap_Convert(freeTypeLibrary, &bitmap, &converted, 1);
	if (error != 0 || converted.buffer == nullptr) {
		FT_Bitmap_Done(freeTypeLibrary, &converted);
		logWarning("Glyph bitmap of pixel mode " + std::to_string(bitmap.pixel_mode) + " could not be read");
		auto* blank = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(*width) * *rows, 1));
		return blank;
	}

	*width = static_cast<int32_t>(converted.width);
	*rows = static_cast<int32_t>(converted.rows);
	const size_t rowBytes = converted.width;
	auto* copy = static_cast<uint8_t*>(std::malloc(rowBytes * converted.rows));
	// Values run 0 .. num_grays - 1 (0 .. 1 for a monochrome source): stretch them to 0 .. 255.
	const unsigned top = converted.num_grays > 1 ? static_cast<unsigned>(converted.num_grays - 1) : 255u;
	// A negative pitch means rows bottom first in memory: the top row is the last one.
	const ptrdiff_t pitch = converted.pitch;
	const uint8_t* topRow = converted.buffer + (pitch < 0 ? -pitch * static_cast<ptrdiff_t>(converted.rows - 1) : 0);
	for (unsigned row = 0; row < converted.rows; ++row) {
		const uint8_t* source = topRow + static_cast<ptrdiff_t>(row) * pitch;
		uint8_t* target = copy + row * rowBytes;
		if (top == 255u) {
			std::memcpy(target, source, rowBytes);
		} else {
			for (size_t x = 0; x < rowBytes; ++x) {
				const unsigned value = source[x] > top ? top : source[x];
				target[x] = static_cast<uint8_t>((value * 255u + top / 2) / top);
			}
		}
	}
	FT_Bitmap_Done(freeTypeLibrary, &converted);
	return copy;
}

GlyphTexture::GlyphTexture(FT_Bitmap bitmap) : Texture("", true, false, true) {
	name = "GlyphTexture";
	channels = 1;
	setData(bitmap);
}

void GlyphTexture::setData(FT_Bitmap bitmap) {
	asLoadable->unload();
	std::free(data);
	data = copyGlyphCoverage(bitmap, &width, &height);
	numPixels = width * height;
	numBytes = numPixels;
	asLoadable->load();
}

void GlyphTexture::load() {
	if (!loaded) {
		genTextures();
	}
	NodeLoadable::load();
}

void GlyphTexture::bufferDataFirst() {
	// One byte of coverage a pixel.
	uploadPixels(true, GL_R8, GL_RED);
}
