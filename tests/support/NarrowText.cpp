/*
 * Narrows each wide character by a plain cast to char, writing each line break as backslash-n.
 */
#include "NarrowText.h"

std::string narrow(const std::wstring& text) {
	std::string result;
	for (wchar_t c : text) {
		result += c == L'\n' ? std::string("\\n") : std::string(1, static_cast<char>(c));
	}
	return result;
}
