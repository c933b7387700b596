#pragma once

#include <string>

// Wide text as one byte a character, for comparing with plain literals and showing in messages:
// a line break is written as the two characters "\n".
std::string narrow(const std::wstring& text);
