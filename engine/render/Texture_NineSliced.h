#pragma once

#include "render/Texture.h"

#include <array>

class Patch;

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
