/*
 * Defines the statics every manager shares and walks them: resources and Scenario's DEFAULT assets
 * are loaded and unloaded as two groups, and destruct frees only the resources, never the DEFAULT
 * assets.
 */
#include "content/ResourceManager.h"

#include "content/Asset.h"
#include "content/Scenario.h"
#include "core/NodeResource.h"

std::vector<NodeResource*> ResourceManager::resources;
std::vector<ResourceManager*> ResourceManager::subManagers;
Scenario* ResourceManager::scenario = nullptr;

void ResourceManager::load() {
	for (NodeResource* resource : resources) {
		// Null entries are skipped.
		if (resource != nullptr) {
			resource->load();
		}
	}
	for (Asset* asset : defaultAssetList) {
		asset->load();
	}
}

void ResourceManager::unload() {
	for (Asset* asset : defaultAssetList) {
		asset->unload();
	}
	for (NodeResource* resource : resources) {
		if (resource != nullptr) {
			resource->unload();
		}
	}
}

void ResourceManager::destruct() {
	while (!resources.empty()) {
		NodeResource* last = resources.back();
		// Off the list first: a destructor that looks at the list no longer finds itself.
		resources.pop_back();
		delete last;
	}
}
