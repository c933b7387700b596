/*
 * Maps a JSON value's type to a phrase with its article; all three numeric types read as "a
 * number".
 */
#include "core/JsonKind.h"

const char* describeJsonKind(const Json::Value& value) {
	switch (value.type()) {
	case Json::nullValue:
		return "null";
	case Json::booleanValue:
		return "a boolean";
	case Json::intValue:
	case Json::uintValue:
	case Json::realValue:
		return "a number";
	case Json::stringValue:
		return "a string";
	case Json::arrayValue:
		return "an array";
	case Json::objectValue:
		return "an object";
	}
	return "a value";
}
