#pragma once

#include "content/NodeContent.h"
#include "core/NodeResource.h"

#include <json/value.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class Asset;
class AssetAudio;
class AssetFont;
class AssetMesh;
class AssetTexture;
class AssetTextureSampler;

namespace fern {
class Event;
class EventManager;
}

// The content catalogue read from one JSON file: {"assets": [entry...]}, each entry built through
// the registry of asset types and filed under its "type" and "id". Lookups that find nothing are
// answered by the DEFAULT asset of the type: placeholders built once per process by the first
// Scenario, kept apart from every catalogue, and deleted by destroyDefaultAssets.
class Scenario : public NodeContent, public NodeResource {
public:
	// Condition implementations by condition name; not owned, null unless a program sets it.
	std::map<std::string, std::function<bool(fern::Event*)>>* conditionImplementations = nullptr;
	// Owned; an event of type "__VARIABLES__".
	fern::Event* variables;
	// Owned.
	fern::EventManager* eventManager;
	// The catalogue file; conversations pass it on in their events' "scenario" argument.
	std::string path;
	// The parsed file, kept for the scenario's life.
	Json::Value root;
	// Owned; by type, then id, both in byte order.
	std::map<std::string, std::map<std::string, Asset*>> assets;

	static AssetTexture* defaultTexture;
	static AssetTextureSampler* defaultTextureSampler;
	static AssetAudio* defaultAudio;
	static AssetFont* defaultFont;
	static AssetMesh* defaultMesh;

	// Builds the DEFAULT assets when they do not exist yet (a GL context and the FreeType library
	// are needed then), then reads the catalogue. A file that cannot be read or parsed, or whose
	// root is not an object, is an error and leaves the catalogue empty; an entry that cannot be
	// built is skipped; an entry whose type and id are already filed replaces the earlier asset.
	explicit Scenario(const std::string& path);
	~Scenario() override;

	// The asset filed under type and id, or null after a warning.
	Asset* findAsset(const std::string& type, const std::string& id);

	// Lookups in ResourceManager::scenario. A miss (or no catalogue set) logs the lookup's own
	// message after findAsset's and answers with the DEFAULT asset; a missing mesh is an error.
	static AssetTexture* lookupTexture(const std::string& id);
	static AssetAudio* lookupAudio(const std::string& id);
	static AssetFont* lookupFont(const std::string& id);
	static AssetMesh* lookupMesh(const std::string& id);

	// Every asset, types in order, ids in order within each type.
	void load() override;
	void unload() override;

	// Deletes the DEFAULT assets, last first, and forgets them.
	static void destroyDefaultAssets();

private:
	static void createDefaultAssets(Scenario* scenario);
	void readCatalogue();
	// The assets, the variables and the event manager, deleted; the lookups forget this one.
	void freeOwned();
};

// The DEFAULT assets in creation order; owned.
extern std::vector<Asset*> defaultAssetList;
