/*
 * Builds tagged events, either by hand through the setters or from JSON. The JSON constructor
 * takes the tag from "type" and passes each member of "args" to readArgument. readTypeText gives
 * the upper-case type text, argumentKind turns it into a kind, and storeArgument reads the value
 * with a checked reader into the matching map. Any argument that fails is skipped with a warning
 * or error while the rest are still read.
 */
#include "core/Event.h"

#include "core/JsonKind.h"
#include "core/Log.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <json/json.h>
#include <utility>

namespace fern {

// argumentKind looks here only after the built-in names fail to match, so an entry named "INT" or
// "FLOAT" is never reached.
std::map<std::string, int> argumentTypeTable;

namespace {

void skipArgument(const std::string& name, const std::string& reason) {
	logWarning("Event argument \"" + name + "\" skipped: " + reason);
}

std::string toUpper(std::string text) {
	for (char& c : text) {
		// The cast to unsigned char is needed because std::toupper is undefined for negative char
		// values.
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	}
	return text;
}

// JsonCpp throws on conversions it cannot make, so every reader checks first.

bool readFloat(const std::string& name, const Json::Value& value, const std::string& typeText, float& out) {
	if (!value.isConvertibleTo(Json::realValue)) {
		skipArgument(name, std::string(describeJsonKind(value)) + " cannot be read as " + typeText);
		return false;
	}
	double number = value.asDouble();
	// Narrowing a double outside float range is undefined.
	if (!(std::fabs(number) <= static_cast<double>(FLT_MAX))) {
		skipArgument(name, "the number is beyond float range");
		return false;
	}
	out = static_cast<float>(number);
	return true;
}

bool readInt(const std::string& name, const Json::Value& value, const std::string& typeText, int32_t& out) {
	if (!value.isConvertibleTo(Json::intValue)) {
		// A number such as 3000000000 gets the range message, while text such as "5" gets the kind
		// message.
		if (value.isNumeric()) {
			skipArgument(name, "the number is beyond int range");
		} else {
			skipArgument(name, std::string(describeJsonKind(value)) + " cannot be read as " + typeText);
		}
		return false;
	}
	out = value.asInt();
	return true;
}

bool readString(const std::string& name, const Json::Value& value, const std::string& typeText, std::string& out) {
	if (!value.isConvertibleTo(Json::stringValue)) {
		skipArgument(name, std::string(describeJsonKind(value)) + " cannot be read as " + typeText);
		return false;
	}
	out = value.asString();
	return true;
}

} // namespace

Event::Event(const char* tag) : tag(tag) {}

Event::Event(std::string tag) : tag(std::move(tag)) {}

// A null event is dropped silently, and any other non-object is dropped with a warning.
Event::Event(const Json::Value& json) {
	if (!json.isObject()) {
		if (!json.isNull()) {
			logWarning("Event skipped: the event JSON is not an object");
		}
		return;
	}
	const Json::Value& type = json["type"];
	if (type.isConvertibleTo(Json::stringValue)) {
		tag = type.asString();
	} else {
		logWarning("Event type ignored: \"type\" is not text");
	}
	const Json::Value& args = json["args"];
	if (args.isNull()) {
		return;
	}
	if (!args.isObject()) {
		logWarning("Event arguments skipped: \"args\" is not an object");
		return;
	}
	// Each member is read on its own, so one bad argument does not stop the others.
	for (const std::string& name : args.getMemberNames()) {
		readArgument(name, args[name]);
	}
}

Event::~Event() = default;

namespace {

// The type text of an argument entry: upper case, "NO_TYPE" when absent; false (skipped with
// the reason) when the type is not text.
bool readTypeText(const std::string& name, const Json::Value& entry, std::string& typeText) {
	typeText = "NO_TYPE";
	if (!entry.isMember("type")) {
		return true;
	}
	const Json::Value& type = entry["type"];
	// This check is stricter than the one on the event's own "type": here only real text passes.
	if (!type.isString()) {
		skipArgument(name, "its type is not text");
		return false;
	}
	typeText = toUpper(type.asString());
	return true;
}

// The kind the type text stands for; false when the argument is dropped (an untyped value that
// is neither number nor text, or an unknown type, which is an error).
bool argumentKind(const std::string& typeText, const Json::Value& value, int& kind) {
	// Both names are stored as float, so a DOUBLE argument loses precision.
	if (typeText == "FLOAT" || typeText == "DOUBLE") {
		kind = ARGUMENT_FLOAT;
	} else if (typeText == "INT") {
		kind = ARGUMENT_INT;
	} else if (typeText == "STRING") {
		kind = ARGUMENT_STRING;
	} else if (typeText == "NO_TYPE") {
		// Untyped: the value's own kind decides; anything but a number or text is dropped.
		if (value.isNumeric()) {
			kind = ARGUMENT_FLOAT;
		} else if (value.isString()) {
			kind = ARGUMENT_STRING;
		} else {
			return false;
		}
	} else {
		auto found = argumentTypeTable.find(typeText);
		if (found == argumentTypeTable.end()) {
			logError("Invalid argument type");
			return false;
		}
		kind = found->second;
	}
	return true;
}

} // namespace

void Event::readArgument(const std::string& name, const Json::Value& entry) {
	if (!entry.isObject()) {
		skipArgument(name, "the entry is not an object");
		return;
	}
	// When "value" is missing it reads as null, which JsonCpp converts to zero or empty text when
	// a type is declared; without a type it is dropped, since null is neither number nor text.
	const Json::Value& value = entry["value"];
	std::string typeText;
	int kind = ARGUMENT_FLOAT;
	// The type text is checked first, so argumentKind never sees a type that was refused.
	if (!readTypeText(name, entry, typeText) || !argumentKind(typeText, value, kind)) {
		return;
	}
	storeArgument(name, kind, value, typeText);
}

void Event::storeArgument(const std::string& name, int kind, const Json::Value& value, const std::string& typeText) {
	switch (kind) {
	case ARGUMENT_FLOAT: {
		float number;
		if (readFloat(name, value, typeText, number)) {
			floatData[name] = number;
		}
		break;
	}
	case ARGUMENT_INT: {
		int32_t number;
		if (readInt(name, value, typeText, number)) {
			intData[name] = number;
		}
		break;
	}
	case ARGUMENT_STRING: {
		std::string text;
		if (readString(name, value, typeText, text)) {
			stringData[name] = std::move(text);
		}
		break;
	}
	// Reached when an argumentTypeTable entry maps a name to a number that is none of the three
	// kinds.
	default:
		logError("Invalid argument type");
		break;
	}
}

void Event::setStringData(std::string name, std::string value) {
	stringData[std::move(name)] = std::move(value);
}

void Event::setFloatData(std::string name, float value) {
	floatData[std::move(name)] = value;
}

void Event::setIntData(int value, std::string name) {
	intData[std::move(name)] = value;
}

} // namespace fern
