/*
 * Turns a sampler entry into a TextureSampler. The entry's "src" names a JSON definition: u, v, w
 * and h (defaults 0, 0, 256, 256) mark a region of the image named by "t", which is taken relative
 * to the definition's folder. A definition that cannot be read or parsed logs a warning and leaves
 * the sampler null, and load and unload then skip it. Otherwise the sampler is built and loaded
 * during construction.
 */
#include "content/AssetTextureSampler.h"

#include "content/ContentJson.h"
#include "core/FileUtils.h"
#include "core/JsonFile.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"

#include <json/json.h>

#include <memory>

namespace {

const AssetSource SOURCE{"NO_TEXTURE", "assets/textures/", "assets/engine basics/img_zelbrin.jpg.def",
	"Could not parse texture sampler definition, using zelbrin default"};

} // namespace

bool parseTextureSamplerDefinition(const std::string& text, const std::string& definitionPath,
	TextureSamplerDefinition& definition, std::string& problem) {
	Json::Value root;
	// Returns with problem as parseJson left it.
	if (!parseJson(text, definitionPath, root, problem)) {
		return false;
	}
	const std::string unreadable = "Texture sampler definition \"" + definitionPath + "\" could not be read: ";
	if (!root.isObject()) {
		problem = unreadable + "the definition is " + content::describeKind(root) + ", not an object";
		return false;
	}
	const struct {
		const char* key;
		float fallback;
		float* out;
	} numbers[] = {{"u", 0.0f, &definition.u}, {"v", 0.0f, &definition.v}, {"w", 256.0f, &definition.w},
		{"h", 256.0f, &definition.h}};
	for (const auto& number : numbers) {
		// The keys are read in order, so the first bad one is the one reported.
		if (!content::readFloat(root, number.key, number.fallback, *number.out)) {
			problem = unreadable + "\"" + number.key + "\" is not a number in float range";
			return false;
		}
	}
	std::string image;
	if (!content::readText(root, "t", "assets/engine basics/img_zelbrin.jpg", image)) {
		problem = unreadable + "\"t\" is not text";
		return false;
	}
	// Example: "assets/textures/a/b.def" with t "c.png" gives "assets/textures/a/c.png". A path
	// with no slash is used whole as the folder.
	const size_t slash = definitionPath.find_last_of("/\\");
	const std::string folder = slash == std::string::npos ? definitionPath : definitionPath.substr(0, slash);
	definition.imagePath = folder + "/" + image;
	return true;
}

AssetTextureSampler::AssetTextureSampler(const Json::Value& json, Scenario* scenarioIn) : Asset(json, scenarioIn) {
	const std::string path = resolveAssetSource(json, SOURCE);
	TextureSamplerDefinition definition;
	std::string problem;
	if (!parseTextureSamplerDefinition(readWholeFile(path), path, definition, problem)) {
		logWarning(problem);
		return;
	}
	// The sampler holds the texture's only reference: the texture goes with it.
	Texture* texture = new Texture(definition.imagePath, true, true, true);
	std::unique_ptr<TextureSampler> built(
		new TextureSampler(texture, definition.u, definition.v, definition.w, definition.h));
	// An image that cannot be read may end the program here; this constructor then runs no
	// destructor, so the sampler is only handed over once loaded.
	built->load();
	sampler = built.release();
}

AssetTextureSampler::~AssetTextureSampler() {
	delete sampler;
	sampler = nullptr;
}

Asset* AssetTextureSampler::create(Json::Value json, Scenario* scenario) {
	return new AssetTextureSampler(json, scenario);
}

void AssetTextureSampler::load() {
	// A sampler that was never built is skipped, but the flag still changes.
	if (!loaded && sampler != nullptr) {
		sampler->load();
	}
	NodeLoadable::load();
}

void AssetTextureSampler::unload() {
	if (loaded && sampler != nullptr) {
		sampler->unload();
	}
	NodeLoadable::unload();
}
