/*
 * Splits at each delimiter: "a,,b," gives "a", "" and "b", with the trailing empty piece dropped.
 */
#include "core/SplitWide.h"

std::vector<std::wstring> splitWide(const std::wstring& text, wchar_t delimiter) {
	std::vector<std::wstring> pieces;
	std::wstring current;
	for (wchar_t ch : text) {
		if (ch == delimiter) {
			pieces.push_back(current);
			current.clear();
		} else {
			current += ch;
		}
	}
	if (!current.empty()) {
		pieces.push_back(current);
	}
	return pieces;
}
