/*
 * Reads one JSON catalogue into assets filed by type and id, and keeps the process-wide DEFAULT
 * placeholders that typed lookups fall back to. The constructor creates the owned variables event
 * and event manager, fills any empty DEFAULT slot, then reads the file; freeOwned serves both the
 * destructor and the constructor's failure path. Lookups search ResourceManager::scenario, so a
 * catalogue must be set there for them to find anything.
 */
#include "content/Scenario.h"

#include "content/Asset.h"
#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetRegistry.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/ContentJson.h"
#include "content/ResourceManager.h"
#include "core/Event.h"
#include "core/EventManager.h"
#include "core/FileUtils.h"
#include "core/JsonFile.h"
#include "core/Log.h"

#include <json/json.h>

AssetTexture* Scenario::defaultTexture = nullptr;
AssetTextureSampler* Scenario::defaultTextureSampler = nullptr;
AssetAudio* Scenario::defaultAudio = nullptr;
AssetFont* Scenario::defaultFont = nullptr;
AssetMesh* Scenario::defaultMesh = nullptr;

// Walked by ResourceManager's load and unload; entries are deleted only by destroyDefaultAssets.
std::vector<Asset*> defaultAssetList;

namespace {

Json::Value parseBuiltin(const char* text) {
	Json::Value value;
	Json::Reader reader;
	reader.parse(text, value);
	return value;
}

// Fills an empty DEFAULT slot from its built-in entry.
template <typename AssetType>
void makeDefault(AssetType*& slot, const char* text, Scenario* scenario) {
	// Only the first Scenario builds a given DEFAULT; later ones find the slot filled and leave
	// it.
	if (slot != nullptr) {
		return;
	}
	// The asset goes into this list, not the catalogue's map, so freeOwned never deletes it.
	slot = static_cast<AssetType*>(AssetType::create(parseBuiltin(text), scenario));
	defaultAssetList.push_back(slot);
}

// A miss of a typed lookup: the lookup's own message, then the DEFAULT asset.
template <typename AssetType>
AssetType* lookup(const char* type, const std::string& id, const char* what, bool isError, AssetType* fallback) {
	// With no catalogue set, the search is skipped and only this lookup's message is logged.
	Asset* found = ResourceManager::scenario != nullptr ? ResourceManager::scenario->findAsset(type, id) : nullptr;
	// The cast also turns away an asset filed under the type name that is not of the expected
	// class; that counts as a miss.
	if (auto* typed = dynamic_cast<AssetType*>(found)) {
		return typed;
	}
	const std::string message = std::string(what) + " \"" + id + "\" not found.";
	if (isError) {
		logError(message);
	} else {
		logWarning(message);
	}
	return fallback;
}

} // namespace

Scenario::Scenario(const std::string& pathIn)
	: NodeResource(false), variables(nullptr), eventManager(nullptr), path(pathIn) {
	// A constructor that throws (an error that ends the program) runs no destructor: what is
	// built so far is freed here.
	try {
		// Each member is assigned before the next step runs, so freeOwned on failure deletes what
		// exists and deletes null for the rest.
		variables = new fern::Event("__VARIABLES__");
		eventManager = new fern::EventManager();
		createDefaultAssets(this);
		readCatalogue();
	} catch (...) {
		freeOwned();
		throw;
	}
}

void Scenario::createDefaultAssets(Scenario* scenario) {
	makeDefault(defaultTexture,
		"{\"id\":\"DEFAULT\",\"type\": \"texture\",\"src\": \"../engine basics/img_zelbrin.jpg\"}", scenario);
	makeDefault(defaultTextureSampler,
		"{\"id\":\"DEFAULT\",\"type\": \"textureSampler\",\"src\": \"../engine basics/img_zelbrin.jpg.def\"}",
		scenario);
	makeDefault(defaultAudio, "{\"id\":\"DEFAULT\",\"type\": \"audio\",\"src\": \"../engine basics/SCENE.ogg\"}",
		scenario);
	makeDefault(defaultFont,
		"{\"id\":\"DEFAULT\",\"type\": \"font\",\"src\": \"../engine basics/OpenSans-Regular.ttf\"}", scenario);
	makeDefault(defaultMesh, "{\"id\":\"DEFAULT\",\"type\": \"mesh\",\"src\": \"../engine basics/Vantor2_logo.obj\"}",
		scenario);
}

void Scenario::readCatalogue() {
	std::string problem;
	// On failure the catalogue stays empty; the error text comes from parseJson.
	if (!parseJson(readWholeFile(path), path, root, problem)) {
		logError(problem);
		return;
	}
	// Only an object (or null, an empty catalogue) can be read.
	if (!root.isObject() && !root.isNull()) {
		logError("JSON parse failed: the root of \"" + path + "\" is " + content::describeKind(root) + ", not an object");
		return;
	}
	// A null root, or an object without "assets", gives null here: an empty catalogue and no
	// message.
	const Json::Value entries = root.isObject() ? root.get("assets", Json::Value()) : Json::Value();
	if (entries.isNull()) {
		return;
	}
	if (!entries.isArray()) {
		logError("Catalogue \"" + path + "\": \"assets\" is " + content::describeKind(entries) + ", not an array; no assets read.");
		return;
	}
	for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
		// A null from createAsset files nothing, and the loop goes on with the next entry.
		Asset* asset = createAsset(entries[i], this);
		if (asset == nullptr) {
			continue;
		}
		// operator[] makes both map levels on first use, with a null slot. Example: two entries of
		// type "texture" with id "a": the second takes the slot and the first is deleted; deleting
		// a fresh slot's null does nothing.
		Asset*& slot = assets[asset->type][asset->id];
		Asset* earlier = slot;
		slot = asset;
		delete earlier;
	}
}

Scenario::~Scenario() {
	freeOwned();
}

void Scenario::freeOwned() {
	// Deletes catalogue assets only; DEFAULT assets live in defaultAssetList.
	for (auto& type : assets) {
		for (auto& entry : type.second) {
			delete entry.second;
		}
	}
	assets.clear();
	delete variables;
	variables = nullptr;
	delete eventManager;
	eventManager = nullptr;
	// Clears the shared lookup catalogue only when it is this one, so deleting another scenario
	// leaves it set.
	if (ResourceManager::scenario == this) {
		ResourceManager::scenario = nullptr;
	}
}

Asset* Scenario::findAsset(const std::string& type, const std::string& id) {
	auto ofType = assets.find(type);
	if (ofType == assets.end()) {
		logWarning("No asset of type \"" + type + "\" found.");
		return nullptr;
	}
	auto found = ofType->second.find(id);
	if (found == ofType->second.end()) {
		logWarning("No asset with the id \"" + id + "\" found for type \"" + type + "\".");
		return nullptr;
	}
	return found->second;
}

AssetTexture* Scenario::lookupTexture(const std::string& id) {
	return lookup<AssetTexture>("texture", id, "Texture", false, defaultTexture);
}

AssetAudio* Scenario::lookupAudio(const std::string& id) {
	return lookup<AssetAudio>("audio", id, "Audio", false, defaultAudio);
}

AssetFont* Scenario::lookupFont(const std::string& id) {
	return lookup<AssetFont>("font", id, "Font", false, defaultFont);
}

AssetMesh* Scenario::lookupMesh(const std::string& id) {
	return lookup<AssetMesh>("mesh", id, "Mesh", true, defaultMesh);
}

void Scenario::load() {
	// The loaded flag keeps a second call from loading every asset again; the base load runs
	// either way.
	if (!loaded) {
		for (auto& type : assets) {
			for (auto& entry : type.second) {
				entry.second->load();
			}
		}
	}
	NodeLoadable::load();
}

void Scenario::unload() {
	if (loaded) {
		for (auto& type : assets) {
			for (auto& entry : type.second) {
				entry.second->unload();
			}
		}
	}
	NodeLoadable::unload();
}

void Scenario::destroyDefaultAssets() {
	// Last first: for the first Scenario's set that is mesh, font, audio, sampler, then texture.
	while (!defaultAssetList.empty()) {
		Asset* last = defaultAssetList.back();
		defaultAssetList.pop_back();
		delete last;
	}
	// Nothing may answer a lookup with a deleted asset.
	defaultTexture = nullptr;
	defaultTextureSampler = nullptr;
	defaultAudio = nullptr;
	defaultFont = nullptr;
	defaultMesh = nullptr;
}
