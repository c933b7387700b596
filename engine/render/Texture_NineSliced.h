#pragma once

#include "render/Texture.h"

#include <array>

class Patch;

// The centre band found on the guide row and column, as the first and past-the-end pixel.
struct NineSliceGuides {
	int32_t left = 2;
	int32_t right = 2;
	int32_t top = 2;
	int32_t bottom = 2;
};

// Scans the guide row (y 0) and column (x 0) of an image of at least 2x2 pixels.
NineSliceGuides scanNineSliceGuides(const uint8_t* data, int32_t width, int32_t height, int32_t channels);

// An image cut into nine patches by guide pixels: the top row marks the centre columns and
// the left column marks the centre rows (a marked pixel has its last channel at 255). The
// guide row and column belong to no patch.
class Texture_NineSliced : public Texture {
public:
	int32_t left = 0;
	int32_t right = 0;
	int32_t top = 0;
	int32_t bottom = 0;
	// Row order: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
	std::array<Patch*, 9> patches{};

	Texture_NineSliced(const std::string& src, bool autoRelease, bool generateMipmaps);
	~Texture_NineSliced() override;

	void load() override;
	void unload() override;
};
