#pragma once

#include <json/value.h>

#include <stdexcept>
#include <string>

// Kind-checked reads of optional keys of content JSON. JsonCpp throws when a value of the wrong
// kind is read, so every key is checked first: a missing or null key gives the fallback, a key of
// another kind (a number where text is read, text where a flag is read...) is refused. A value
// that is not an object reads as one without keys.

// An asset entry that cannot be read; the registry reports it and skips the entry.
class AssetEntryError : public std::runtime_error {
public:
	explicit AssetEntryError(const std::string& message) : std::runtime_error(message) {}
};

namespace content {

// "a string", "an object"... for messages about values of the wrong kind.
const char* describeKind(const Json::Value& value);

// False (out untouched) when the key holds a value of another kind.
bool readText(const Json::Value& object, const char* key, const std::string& fallback, std::string& out);
bool readFlag(const Json::Value& object, const char* key, bool fallback, bool& out);
// Also false for a number beyond float range.
bool readFloat(const Json::Value& object, const char* key, float fallback, float& out);

// The same reads for asset entries: a key of the wrong kind throws AssetEntryError.
std::string entryText(const Json::Value& entry, const char* key, const std::string& fallback);
bool entryFlag(const Json::Value& entry, const char* key, bool fallback);

} // namespace content
