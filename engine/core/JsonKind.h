#pragma once

#include <json/value.h>

// "a string", "an object"... for messages about a JSON value of the wrong kind.
const char* describeJsonKind(const Json::Value& value);
