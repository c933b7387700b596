#include "content/AssetRegistry.h"

#include "content/Asset.h"
#include "content/AssetAudio.h"
#include "content/AssetConversation.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/ContentJson.h"
#include "core/Log.h"

namespace {

// Built on first use, so that a registration from any unit's static initialisation finds it.
std::map<std::string, AssetFactory>& factories() {
	static std::map<std::string, AssetFactory> instance;
	return instance;
}

bool addFactory(const std::string& type, AssetFactory factory) {
	if (!factories().emplace(type, std::move(factory)).second) {
		logError("Asset type registration failed; type \"" + type + "\" already registered.");
		return false;
	}
	return true;
}

// The factories are named here, in the unit that every user of the registry links, so a static
// link cannot drop them.
bool addBuiltinTypes() {
	const std::pair<const char*, AssetFactory> builtins[] = {
		{"texture", AssetTexture::create},
		{"textureSampler", AssetTextureSampler::create},
		{"audio", AssetAudio::create},
		{"font", AssetFont::create},
		{"conversation", AssetConversation::create},
		{"mesh", AssetMesh::create},
	};
	for (const auto& builtin : builtins) {
		if (!addFactory(builtin.first, builtin.second)) {
			return false;
		}
	}
	return true;
}

// The built-in types go in once, before anything else touches the registry.
bool builtinTypesRegistered() {
	static const bool registered = addBuiltinTypes();
	return registered;
}

} // namespace

bool assetTypesRegistered = builtinTypesRegistered();

bool registerBuiltinAssetTypes() {
	builtinTypesRegistered();
	return addBuiltinTypes();
}

bool registerAssetType(const std::string& type, AssetFactory factory) {
	builtinTypesRegistered();
	return addFactory(type, std::move(factory));
}

const std::map<std::string, AssetFactory>& assetFactories() {
	builtinTypesRegistered();
	return factories();
}

Asset* createAsset(Json::Value json, Scenario* scenario) {
	builtinTypesRegistered();
	if (!json.isObject() && !json.isNull()) {
		logError(std::string("Asset entry skipped: it is ") + content::describeKind(json) + ", not an object.");
		return nullptr;
	}
	std::string type;
	try {
		type = content::entryText(json, "type", "NO_TYPE");
	} catch (const AssetEntryError& error) {
		logError(error.what());
		return nullptr;
	}
	auto found = factories().find(type);
	if (found == factories().end()) {
		logError("Asset type \"" + type + "\" is unregistered; asset not allocated.");
		return nullptr;
	}
	try {
		return found->second(json, scenario);
	} catch (const AssetEntryError& error) {
		logError(error.what());
		return nullptr;
	}
}
