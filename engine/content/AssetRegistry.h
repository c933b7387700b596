#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <string>

class Asset;
class Scenario;

// Builds an asset of one type from its catalogue entry.
using AssetFactory = std::function<Asset*(Json::Value, Scenario*)>;

// The registry of asset types. The six built-in types ("texture", "textureSampler", "audio",
// "font", "conversation", "mesh", in that order) are registered during static initialisation,
// and in any case before anything else can reach the registry: every function here registers
// them first if that has not happened yet, so no other unit's static initialisation can come
// before them, whatever order the linker gives the units.

// Adds the factory under the type name; false after an error when the name is taken (the first
// factory stays).
bool registerAssetType(const std::string& type, AssetFactory factory);
// The asset built by the factory of the entry's "type" ("NO_TYPE" when absent), owned by the
// caller; null after an error when the entry is not an object, its type is not registered, or
// one of its keys has the wrong kind.
Asset* createAsset(Json::Value json, Scenario* scenario);
// Registers the six built-in types in order, stopping at the first refused one; true when all
// six were added. Runs once by itself before main; a later call refuses "texture".
bool registerBuiltinAssetTypes();
// The factories by type name.
const std::map<std::string, AssetFactory>& assetFactories();

// The result of the built-in registration; nothing reads it.
extern bool assetTypesRegistered;
