#pragma once

#include "render/Texture.h"

// A rectangle of another texture's pixels (columns x0 <= x < x1, rows y0 <= y < y1 of the
// parent), uploaded as a texture of its own.
class Patch : public Texture {
public:
	Texture* parent;
	int32_t x0 = 0;
	int32_t x1 = 0;
	int32_t y0 = 0;
	int32_t y1 = 0;

	explicit Patch(Texture* parent);

	void loadImageData() override;
};
