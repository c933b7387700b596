/*
 * Reads the road scene's offscreen framebuffer or the window's drawn pixels as RGBA and flips the
 * rows so row 0 is the top, then addresses pixels by column and row and weighs their brightness.
 */
#include "GamePicture.h"

#include "GLTest.h"
#include "MY_Scene_Main.h"
#include "render/StandardFrameBuffer.h"

#include <cstring>

namespace {

// Rows bottom first, as GL gives them, to rows top first.
std::vector<uint8_t> topRowFirst(const std::vector<uint8_t>& bottomUp, int size) {
	std::vector<uint8_t> rows(bottomUp.size());
	const size_t stride = static_cast<size_t>(size) * 4;
	for (int row = 0; row < size; ++row) {
		// Row r takes source row size - 1 - r: with size 64, row 0 comes from row 63.
		std::memcpy(&rows[row * stride], &bottomUp[(size - 1 - row) * stride], stride);
	}
	return rows;
}

} // namespace

std::vector<uint8_t> roadPicture(MY_Scene_Main* scene) {
	// Only the read binding changes, and binding 0 afterwards makes later reads use the window
	// again.
	glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->frameBuffer->framebufferId);
	std::vector<uint8_t> result = readPixels(0, 0, RENDER_SIZE, RENDER_SIZE);
	glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
	return result;
}

GamePicture::GamePicture(MY_Scene_Main* scene) : rgba(topRowFirst(roadPicture(scene), SIZE)) {}

GamePicture GamePicture::ofWindow() {
	GamePicture picture;
	picture.rgba = topRowFirst(readPixels(0, 0, SIZE, SIZE), SIZE);
	return picture;
}

const uint8_t* GamePicture::at(int x, int row) const {
	// Each row holds SIZE x 4 bytes, so with SIZE 64 pixel (1, 2) starts at (2 x 64 + 1) x 4 =
	// 516.
	return &rgba[(static_cast<size_t>(row) * SIZE + x) * 4];
}

double GamePicture::luminance(int x, int row) const {
	const uint8_t* p = at(x, row);
	// The weights add up to 1, so white (255, 255, 255) gives 255.
	return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}
