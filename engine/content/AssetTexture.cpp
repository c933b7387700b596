/*
 * Makes the texture an entry names, nine-sliced or plain, with mipmaps unless the entry turns them
 * off. The texture is not loaded at construction. Load and unload reach it only when the loaded
 * flag changes.
 */
#include "content/AssetTexture.h"

#include "content/ContentJson.h"
#include "render/Texture.h"
#include "render/Texture_NineSliced.h"

namespace {

const AssetSource SOURCE{"NO_TEXTURE", "assets/textures/", "assets/engine basics/img_zelbrin.jpg",
	"Loaded texture without a src: Zelbrin substitution in effect."};

} // namespace

AssetTexture::AssetTexture(const Json::Value& json, Scenario* scenarioIn) : Asset(json, scenarioIn) {
	// Every key is checked before anything is built or reported: a refused entry leaves nothing.
	const bool nineSliced = content::entryFlag(json, "nineSliced", false);
	const bool generateMipmaps = content::entryFlag(json, "generateMipmaps", true);
	const std::string path = resolveAssetSource(json, SOURCE);
	if (nineSliced) {
		texture = new Texture_NineSliced(path, false, generateMipmaps);
	} else {
		texture = new Texture(path, true, false, generateMipmaps);
	}
}

AssetTexture::~AssetTexture() {
	delete texture;
	texture = nullptr;
}

Asset* AssetTexture::create(Json::Value json, Scenario* scenario) {
	return new AssetTexture(json, scenario);
}

void AssetTexture::load() {
	// The flag check keeps a repeated load from loading the texture again.
	if (!loaded) {
		texture->load();
	}
	NodeLoadable::load();
}

void AssetTexture::unload() {
	if (loaded) {
		texture->unload();
	}
	NodeLoadable::unload();
}
