#include "GamePicture.h"

#include "GLTest.h"
#include "MY_Scene_Main.h"
#include "render/StandardFrameBuffer.h"

#include <cstdlib>
#include <cstring>

namespace {

// Rows bottom first, as GL gives them, to rows top first.
std::vector<uint8_t> topRowFirst(const uint8_t* bottomUp, int size) {
	std::vector<uint8_t> rows(static_cast<size_t>(size) * size * 4);
	const size_t stride = static_cast<size_t>(size) * 4;
	for (int row = 0; row < size; ++row) {
		std::memcpy(&rows[row * stride], bottomUp + (size - 1 - row) * stride, stride);
	}
	return rows;
}

} // namespace

GamePicture::GamePicture(MY_Scene_Main* scene) {
	uint8_t* bottomUp = scene->frameBuffer->getPixelData(0);
	rgba = topRowFirst(bottomUp, SIZE);
	std::free(bottomUp);
}

GamePicture GamePicture::ofWindow() {
	GamePicture picture;
	picture.rgba = topRowFirst(readPixels(0, 0, SIZE, SIZE).data(), SIZE);
	return picture;
}

const uint8_t* GamePicture::at(int x, int row) const {
	return &rgba[(static_cast<size_t>(row) * SIZE + x) * 4];
}

double GamePicture::luminance(int x, int row) const {
	const uint8_t* p = at(x, row);
	return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}
