#pragma once

#include "core/NodeResource.h"

class Texture;

// A named rectangle (u, v, width, height) of a texture; holds one reference on the texture.
class TextureSampler : public NodeResource {
public:
	Texture* texture;
	float u;
	float v;
	float width;
	float height;

	TextureSampler(Texture* texture, float u, float v, float width, float height);
	~TextureSampler() override;

	void load() override;
	void unload() override;
};
