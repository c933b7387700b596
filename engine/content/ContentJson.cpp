#include "content/ContentJson.h"

#include "core/JsonKind.h"
#include "core/Log.h"

#include <cfloat>
#include <cmath>

namespace content {

namespace {

// The key's value, or null when the object has no such key (or is no object at all).
const Json::Value& member(const Json::Value& object, const char* key) {
	static const Json::Value none;
	if (!object.isObject()) {
		return none;
	}
	const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
	return found != nullptr ? *found : none;
}

[[noreturn]] void refuse(const char* key, const char* wanted) {
	throw AssetEntryError(std::string("Asset entry skipped: \"") + key + "\" is not " + wanted + ".");
}

// What a key's value must be to be taken: false (out untouched) for another kind.
bool take(const Json::Value& value, std::string& out) {
	if (!value.isString()) {
		return false;
	}
	out = value.asString();
	return true;
}

bool take(const Json::Value& value, bool& out) {
	if (!value.isBool()) {
		return false;
	}
	out = value.asBool();
	return true;
}

bool take(const Json::Value& value, float& out) {
	if (!value.isNumeric()) {
		return false;
	}
	// Narrowing a double beyond float range is undefined.
	const double number = value.asDouble();
	if (!(std::fabs(number) <= static_cast<double>(FLT_MAX))) {
		return false;
	}
	out = static_cast<float>(number);
	return true;
}

// A missing or null key gives the fallback; any other value must be of the kind `out` takes.
template <typename T>
bool readKey(const Json::Value& object, const char* key, const T& fallback, T& out) {
	const Json::Value& value = member(object, key);
	if (value.isNull()) {
		out = fallback;
		return true;
	}
	return take(value, out);
}

} // namespace

const char* describeKind(const Json::Value& value) {
	return describeJsonKind(value);
}

bool readText(const Json::Value& object, const char* key, const std::string& fallback, std::string& out) {
	return readKey(object, key, fallback, out);
}

bool readFlag(const Json::Value& object, const char* key, bool fallback, bool& out) {
	return readKey(object, key, fallback, out);
}

bool readFloat(const Json::Value& object, const char* key, float fallback, float& out) {
	return readKey(object, key, fallback, out);
}

std::string textOrWarn(const Json::Value& object, const char* key, const std::string& fallback, const std::string& where,
	const std::string& instead) {
	std::string out = fallback;
	if (!readText(object, key, fallback, out)) {
		logWarning(where + " \"" + key + "\" is not text: using " + instead + ".");
	}
	return out;
}

std::string textOrWarn(const Json::Value& object, const char* key, const std::string& fallback, const std::string& where) {
	return textOrWarn(object, key, fallback, where, fallback);
}

void forEachElement(const Json::Value& object, const char* key, const std::string& where, const ElementKind& kind,
	const std::function<void(const Json::Value& element)>& use) {
	// A missing or null key holds no elements; any other kind than an array is skipped with a warning.
	const Json::Value& elements = member(object, key);
	if (elements.isNull()) {
		return;
	}
	if (!elements.isArray()) {
		logWarning(where + " \"" + key + "\" skipped: it is " + describeKind(elements) + ", not an array.");
		return;
	}
	for (const Json::Value& element : elements) {
		if (kind.accepts(element)) {
			use(element);
		} else {
			logWarning(std::string(kind.what) + " skipped: it is " + describeKind(element) + ", not " + kind.wanted + ".");
		}
	}
}

std::string entryText(const Json::Value& entry, const char* key, const std::string& fallback) {
	std::string out;
	if (!readText(entry, key, fallback, out)) {
		refuse(key, "text");
	}
	return out;
}

bool entryFlag(const Json::Value& entry, const char* key, bool fallback) {
	bool out = fallback;
	if (!readFlag(entry, key, fallback, out)) {
		refuse(key, "a boolean");
	}
	return out;
}

} // namespace content
