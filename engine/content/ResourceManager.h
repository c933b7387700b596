#pragma once

#include "core/Node.h"

#include <vector>

class NodeResource;
class Scenario;

// Long-lived resources loaded, unloaded and deleted together. Every member is static: all
// managers share one set of lists.
class ResourceManager : public virtual Node {
public:
	// Owned, in the order appended; deleted by destruct.
	static std::vector<NodeResource*> resources;
	// Declared for further managers; nothing appends to it and nothing walks it: the lists are
	// shared, so a sub-manager has nothing of its own to load.
	static std::vector<ResourceManager*> subManagers;
	// The catalogue the typed lookups search; not owned here (it sits in resources). Forgotten
	// when that scenario is deleted.
	static Scenario* scenario;

	// Every resource, first to last, then every DEFAULT asset.
	static void load();
	// Every DEFAULT asset, first to last, then every resource.
	static void unload();
	// Deletes every resource, last first, and empties the list.
	static void destruct();
};
