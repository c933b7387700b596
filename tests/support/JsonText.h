#pragma once

#include <json/value.h>

#include <string>

// The value a JSON text holds. A text that does not parse fails the current test with the
// reader's messages and the text, and gives what the reader made of it.
Json::Value parseJsonText(const std::string& text);
