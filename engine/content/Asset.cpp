/*
 * Reads the id and type that every asset carries. Resolves a type's "src" under its folder, or
 * falls back to the placeholder with a warning.
 */
#include "content/Asset.h"

#include "content/ContentJson.h"
#include "core/Log.h"

Asset::Asset(const Json::Value& json, Scenario* scenarioIn)
	: scenario(scenarioIn),
	  id(content::entryText(json, "id", "NO_ID")),
	  type(content::entryText(json, "type", "NO_TYPE")) {}

Asset::~Asset() = default;

std::string resolveAssetSource(const Json::Value& json, const AssetSource& source) {
	const std::string src = content::entryText(json, "src", source.sentinel);
	if (src == source.sentinel) {
		logWarning(source.warning);
		return source.placeholder;
	}
	return source.folder + src;
}
