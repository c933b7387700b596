/*
 * Expands the phrase file's root tags and widens the resulting bytes for the ticker.
 */
#include "Phrases.h"

#include <cstdint>

Phrases::Phrases() {
	load("assets/phrases.json");
}

std::wstring Phrases::getPhrase() {
	return widenPhrase(generate("*phrase*"));
}

std::wstring Phrases::getFirstLine() {
	return widenPhrase(generate("*firstLine*"));
}

std::wstring widenPhrase(const std::string& text) {
	std::wstring wide;
	wide.reserve(text.size());
	for (char c : text) {
		// Going through signed char sign-extends the byte, so 0xE9 becomes -23 and then 0xFFE9.
		int16_t extended = static_cast<signed char>(c);
		wide += static_cast<wchar_t>(static_cast<uint16_t>(extended));
	}
	return wide;
}
