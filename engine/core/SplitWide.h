#pragma once

#include <string>
#include <vector>

// The pieces of `text` between delimiters, in order. Empty pieces between delimiters or before
// a leading one are kept; a trailing empty piece is not, so an empty text gives no pieces.
std::vector<std::wstring> splitWide(const std::wstring& text, wchar_t delimiter);
