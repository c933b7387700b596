#pragma once

#include "PhraseGenerator.h"

#include <string>

// The game's generator over "assets/phrases.json", with the ticker's two requests.
class Phrases : public PhraseGenerator {
public:
	Phrases();
	~Phrases() override = default;

	std::wstring getPhrase();
	std::wstring getFirstLine();
};

// One wide character per byte, the byte sign-extended to 16 bits: 0x00-0x7F keep their
// value, 0x80-0xFF become 0xFF80-0xFFFF.
std::wstring widenPhrase(const std::string& text);
