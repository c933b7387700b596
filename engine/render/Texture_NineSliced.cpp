/*
 * Finds the centre band of a nine-slice image from guide pixels on its first row and column, then
 * cuts the picture into nine patches around that band. load runs the base texture load, scans both
 * guides, stores the band in left, right, top and bottom, and gives each patch its pixel rectangle
 * before loading it. The texture creates its patches in the constructor and deletes them in the
 * destructor.
 */
#include "render/Texture_NineSliced.h"

#include "core/Log.h"
#include "render/Patch.h"

NineSliceGuides scanNineSliceGuides(const uint8_t* data, int32_t width, int32_t height, int32_t channels) {
	NineSliceGuides guides;
	auto marked = [&](int32_t x, int32_t y) {
		// Index of the last channel of pixel (x, y) in rows of width * channels bytes; with 4
		// channels, pixel (3, 0) reads byte 15.
		return data[(static_cast<size_t>(y) * width + x) * channels + (channels - 1)] == 255;
	};

	// 2 doubles as "no run found yet", so a run starting at 2 is only seen from its second pixel.
	int32_t x = 2;
	for (; x < width - 1; ++x) {
		if (guides.left == 2) {
			if (marked(x, 0)) {
				guides.left = x;
			}
		} else if (!marked(x, 0)) {
			break;
		}
	}
	// The first unmarked pixel after the run, or width - 1 when the scan reaches the end. Example:
	// width 10 with x 4 to 6 marked gives left 4, right 7; with nothing marked, left 2 and right
	// 9.
	guides.right = x;

	int32_t y = 2;
	for (; y < height - 1; ++y) {
		if (guides.top == 2) {
			if (marked(0, y)) {
				guides.top = y;
			}
		} else if (!marked(0, y)) {
			break;
		}
	}
	guides.bottom = y;
	return guides;
}

Texture_NineSliced::Texture_NineSliced(const std::string& srcIn, bool autoReleaseIn, bool generateMipmapsIn)
	: Texture(srcIn, true, autoReleaseIn, generateMipmapsIn) {
	for (Patch*& patch : patches) {
		patch = new Patch(this);
	}
}

Texture_NineSliced::~Texture_NineSliced() {
	for (Patch*& patch : patches) {
		delete patch;
		patch = nullptr;
	}
}

void Texture_NineSliced::load() {
	// A second load neither rescans the guides nor reloads the patches.
	if (loaded) {
		return;
	}
	// The scan below reads data, width, height and channels after this call.
	Texture::load();

	// The bands start at column and row 1; anything thinner would cut outside the picture.
	if (width < 2 || height < 2) {
		logError("Nine-sliced texture \"" + src + "\" is " + std::to_string(width) + "x" + std::to_string(height) +
		         " pixels: it needs at least 2x2 for its guide row and column");
		return;
	}

	const NineSliceGuides guides = scanNineSliceGuides(data, width, height, channels);
	left = guides.left;
	right = guides.right;
	top = guides.top;
	bottom = guides.bottom;

	// Column 0 and row 0 hold the guides, so every patch starts at 1 or later.
	const int32_t columns[4] = {1, left, right, width};
	const int32_t rows[4] = {1, top, bottom, height};
	for (int row = 0; row < 3; ++row) {
		for (int column = 0; column < 3; ++column) {
			Patch* patch = patches[row * 3 + column];
			patch->x0 = columns[column];
			patch->x1 = columns[column + 1];
			patch->y0 = rows[row];
			patch->y1 = rows[row + 1];
		}
	}
	for (Patch* patch : patches) {
		patch->load();
	}
}

void Texture_NineSliced::unload() {
	if (loaded) {
		for (Patch* patch : patches) {
			patch->unload();
		}
	}
	Texture::unload();
}
