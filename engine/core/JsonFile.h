#pragma once

#include <json/value.h>

#include <string>

// Parses `text`, the content of `path`, with JsonCpp's default reader (comments allowed). On a
// failure `root` is null and `problem` is "JSON parse failed: \"<path>\": <reason>". The reader's
// own exceptions are failures like any other: its nesting limit throws rather than answers.
bool parseJson(const std::string& text, const std::string& path, Json::Value& root, std::string& problem);
