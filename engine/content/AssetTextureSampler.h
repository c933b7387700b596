#pragma once

#include "content/Asset.h"

#include <string>

class TextureSampler;

// What a texture-sampler definition file says: the rectangle and the image it is cut from.
struct TextureSamplerDefinition {
	float u = 0.0f;
	float v = 0.0f;
	float w = 256.0f;
	float h = 256.0f;
	// "t" under the definition file's folder.
	std::string imagePath;
};

// Reads a definition file's text: a JSON object with "u", "v" (0), "w", "h" (256) and "t", the
// image relative to the definition's folder ("assets/engine basics/img_zelbrin.jpg" when absent,
// joined the same way). False, with the message that reports it in `problem`, when it does not
// parse, is not an object, or has a key of the wrong kind.
bool parseTextureSamplerDefinition(const std::string& text, const std::string& definitionPath,
	TextureSamplerDefinition& definition, std::string& problem);

// "textureSampler": a rectangle of an image, described by a definition file under
// "assets/textures/". Unlike the other types it loads its sampler at construction.
class AssetTextureSampler : public Asset {
public:
	// Owned; null when the definition could not be read.
	TextureSampler* sampler = nullptr;

	AssetTextureSampler(const Json::Value& json, Scenario* scenario);
	~AssetTextureSampler() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	void load() override;
	void unload() override;
};
