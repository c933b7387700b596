#pragma once

#include <json/value.h>

#include <functional>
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

// The text of a key; when it holds another kind, the fallback after the warning
// "<where> \"<key>\" is not text: using <instead>.", where <instead> names the fallback (by
// default the fallback itself).
std::string textOrWarn(const Json::Value& object, const char* key, const std::string& fallback, const std::string& where,
	const std::string& instead);
std::string textOrWarn(const Json::Value& object, const char* key, const std::string& fallback, const std::string& where);

// Which elements of an array are kept, and how a skipped one is named in its warning.
struct ElementKind {
	bool (*accepts)(const Json::Value& element);
	// "Dialogue line"...
	const char* what;
	// "text", "an object"...
	const char* wanted;
};

// Runs `use` on each element of an array-valued key that the kind accepts, in order. A missing or
// null key has none; any other kind has none after a warning naming `where` and the key. Every
// other element is skipped, in its turn, with the warning "<what> skipped: it is <its kind>, not
// <wanted>.".
void forEachElement(const Json::Value& object, const char* key, const std::string& where, const ElementKind& kind,
	const std::function<void(const Json::Value& element)>& use);

// The same reads for asset entries: a key of the wrong kind throws AssetEntryError.
std::string entryText(const Json::Value& entry, const char* key, const std::string& fallback);
bool entryFlag(const Json::Value& entry, const char* key, bool fallback);

} // namespace content
