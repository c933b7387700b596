#pragma once

#include "render/Texture.h"

// A texture whose pixels come from memory rather than a file; it always keeps them.
class ProgrammaticTexture : public Texture {
public:
	explicit ProgrammaticTexture(bool generateMipmaps = true);

	void load() override;

	// Takes ownership of `pixels` (a malloc'd buffer) as `data` and rebuilds the GL texture
	// from it. The previous buffer is not freed here: callers free it first or pass it again.
	// Set width, height, channels, numPixels and numBytes before calling.
	virtual void setData(uint8_t* pixels);
};
