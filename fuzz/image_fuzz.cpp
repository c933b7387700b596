// Images: decoding into the texture's pixels and channels, and the nine-slice guide scan.
// The upload needs a GL context and is not done here.
#include "FuzzSupport.h"

#include "render/Texture_NineSliced.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".png");
	Texture texture(path, true, false, false);
	texture.loadImageData();
	// The upload picks its format from the channels and sends numBytes from data.
	if (texture.channels < 1 || texture.channels > 4 || texture.numBytes < 0) {
		std::fprintf(stderr, "fuzz: image decoded to %d channels, %d bytes\n", texture.channels, texture.numBytes);
		std::abort();
	}
	if (texture.numBytes > 0) {
		unsigned sum = 0;
		for (int32_t i = 0; i < texture.numBytes; ++i) {
			sum += texture.data[i];
		}
		(void)sum;
	}
	if (texture.data != nullptr && texture.width >= 2 && texture.height >= 2) {
		const NineSliceGuides guides = scanNineSliceGuides(texture.data, texture.width, texture.height, texture.channels);
		// Every patch must lie inside the picture, past the guide row and column.
		const bool inside = guides.left >= 1 && guides.left <= guides.right && guides.right <= texture.width
			&& guides.top >= 1 && guides.top <= guides.bottom && guides.bottom <= texture.height;
		if (!inside) {
			std::fprintf(stderr, "fuzz: nine-slice bands %d..%d x %d..%d outside %dx%d\n", guides.left, guides.right,
				guides.top, guides.bottom, texture.width, texture.height);
			std::abort();
		}
	}
	return 0;
}
