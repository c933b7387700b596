#pragma once

#include "content/NodeContent.h"
#include "core/NodeLoadable.h"

#include <json/value.h>

#include <string>

class Scenario;

// One entry of the content catalogue: built from the entry's JSON object, it creates one engine
// resource, owns it, and loads and unloads it with the catalogue. Each type overrides load,
// unload and the destructor; the loaded flag keeps load and unload idempotent.
class Asset : public NodeContent, public virtual NodeLoadable {
public:
	// The catalogue that created the asset; not owned.
	Scenario* scenario;
	std::string id;
	std::string type;

	// Throws AssetEntryError when "id" or "type" is not text.
	Asset(const Json::Value& json, Scenario* scenario);
	~Asset() override = 0;
};

// Where a type looks for its "src", and what stands in when the entry names none.
struct AssetSource {
	const char* sentinel;
	// Prefixed to "src" as it is, with nothing added or normalised.
	const char* folder;
	// Used unprefixed; empty for a type that builds a stand-in of its own.
	const char* placeholder;
	const char* warning;
};

// The entry's "src" under the type's folder. A missing "src", or the sentinel written out, logs
// the type's warning and gives the placeholder (empty when there is none). Throws
// AssetEntryError when "src" is not text.
std::string resolveAssetSource(const Json::Value& json, const AssetSource& source);
