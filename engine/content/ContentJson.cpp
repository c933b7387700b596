#include "content/ContentJson.h"

#include "core/JsonKind.h"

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

} // namespace

const char* describeKind(const Json::Value& value) {
	return describeJsonKind(value);
}

bool readText(const Json::Value& object, const char* key, const std::string& fallback, std::string& out) {
	const Json::Value& value = member(object, key);
	if (value.isNull()) {
		out = fallback;
		return true;
	}
	if (!value.isString()) {
		return false;
	}
	out = value.asString();
	return true;
}

bool readFlag(const Json::Value& object, const char* key, bool fallback, bool& out) {
	const Json::Value& value = member(object, key);
	if (value.isNull()) {
		out = fallback;
		return true;
	}
	if (!value.isBool()) {
		return false;
	}
	out = value.asBool();
	return true;
}

bool readFloat(const Json::Value& object, const char* key, float fallback, float& out) {
	const Json::Value& value = member(object, key);
	if (value.isNull()) {
		out = fallback;
		return true;
	}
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
