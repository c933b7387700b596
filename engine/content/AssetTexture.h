#pragma once

#include "content/Asset.h"

class Texture;

// "texture": an image under "assets/textures/", plain or nine-sliced. Not loaded at
// construction. Keys: "src", "nineSliced" (false), "generateMipmaps" (true).
class AssetTexture : public Asset {
public:
	// Owned; a Texture_NineSliced when the entry asks for one.
	Texture* texture = nullptr;

	AssetTexture(const Json::Value& json, Scenario* scenario);
	~AssetTexture() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	void load() override;
	void unload() override;
};
