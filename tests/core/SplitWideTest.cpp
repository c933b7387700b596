#include "core/SplitWide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SplitWideTest, PiecesTable) {
	struct Case {
		std::wstring text;
		wchar_t delimiter;
		std::vector<std::wstring> expected;
	};
	const Case cases[] = {
		{L"a,,b,", L',', {L"a", L"", L"b"}},        // empty middle kept, trailing empty dropped
		{L",a", L',', {L"", L"a"}},                 // leading empty piece kept
		{L"", L',', {}},                            // empty text: no pieces
		{L",", L',', {L""}},                        // a lone delimiter ends one empty piece
		{L"one two", L' ', {L"one", L"two"}},
		{L"no delimiter", L',', {L"no delimiter"}},
		{L"\u00e9t\u00e9|\u4e2d", L'|', {L"\u00e9t\u00e9", L"\u4e2d"}},  // wide characters pass unchanged
	};
	for (const Case& c : cases) {
		std::vector<std::wstring> pieces = splitWide(c.text, c.delimiter);
		EXPECT_EQ(pieces, c.expected) << "text " << ::testing::PrintToString(c.text);
	}
}
