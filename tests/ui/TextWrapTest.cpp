// Line wrapping without a window or a font: every glyph is 10 pixels wide (640 in 26.6) unless
// a case says otherwise.

#include "NarrowText.h"

#include "ui/TextWrap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

long tenPixels(wchar_t) {
	return 640;
}

} // namespace

TEST(TextWrap, LineTable) {
	struct Case {
		const char* what;
		int32_t mode;
		bool fixedWidth;
		float width;
		std::wstring text;
		std::wstring displayed;
		size_t consumed;
		float lineWidth;
	};
	const Case cases[] = {
		// A glyph that ends exactly at the width still fits.
		{"character", CHARACTER, true, 50, L"abcdefg", L"abcde", 5, 50},
		{"character, line break consumed", CHARACTER, true, 50, L"ab\ncd", L"ab\n", 3, 20},
		{"character, first glyph too wide", CHARACTER, true, 5, L"abc", L"", 0, 0},
		{"none never cuts, keeps the break", NONE, true, 10, L"ab\ncd", L"ab\ncd", 5, 40},
		{"ellipsis", ELLIPSIS, true, 50, L"abcdefg", L"ab...", 2, 50},
		// The dots' reserve is tested for the last character too.
		{"ellipsis, exactly five", ELLIPSIS, true, 50, L"abcde", L"ab...", 2, 50},
		{"ellipsis, everything fits", ELLIPSIS, true, 100, L"abc", L"abc", 3, 30},
		{"ellipsis, not even one with the dots", ELLIPSIS, true, 30, L"abc", L"...", 0, 30},
		// 100 + 10 + 40 > 100: cccc goes to the next line.
		{"word", WORD, true, 100, L"aaaa bbbb cccc", L"aaaa bbbb \n", 10, 100},
		{"word, empty word between two spaces", WORD, true, 200, L"aa  bb", L"aa  bb", 7, 60},
		{"word, first word wider than the line", WORD, true, 30, L"aaaaaa bb", L"\n", 0, 0},
		{"word, break inside a word", WORD, true, 200, L"aa b\nc d", L"aa b\n", 5, 40},
		{"word, trailing space", WORD, true, 200, L"aa ", L"aa", 3, 20},
		{"automatic width: character", CHARACTER, false, 0, L"abcdefgh\nij", L"abcdefgh\n", 9, 80},
		{"automatic width: word", WORD, false, 0, L"aaaa bbbb\ncc", L"aaaa bbbb\n", 10, 90},
		{"automatic width: ellipsis", ELLIPSIS, false, 0, L"abcdefgh", L"abcdefgh", 8, 80},
		{"empty text", CHARACTER, true, 50, L"", L"", 0, 0},
	};
	for (const Case& c : cases) {
		const WrappedLine line = wrapLine(c.text, c.mode, 0.0f, c.fixedWidth, c.width, tenPixels);
		EXPECT_EQ(narrow(line.displayed), narrow(c.displayed)) << c.what;
		EXPECT_EQ(line.consumed, c.consumed) << c.what;
		EXPECT_FLOAT_EQ(line.lineWidth, c.lineWidth) << c.what;
	}
}

TEST(TextWrap, FractionalAdvancesAddUpInFloatingPoint) {
	// 9.75 pixels a glyph: four fit in 39, a fifth does not.
	const WrappedLine line = wrapLine(L"abcde", CHARACTER, 0.0f, true, 39.0f, [](wchar_t) { return 624L; });
	EXPECT_EQ(line.consumed, 4u);
	EXPECT_FLOAT_EQ(line.lineWidth, 39.0f);
}

TEST(TextWrap, LineStartsFromWhatItAlreadyHolds) {
	const WrappedLine line = wrapLine(L"abc", CHARACTER, 30.0f, true, 50.0f, tenPixels);
	EXPECT_EQ(narrow(line.displayed), "ab");
	EXPECT_FLOAT_EQ(line.lineWidth, 50.0f);
}

TEST(TextWrap, AreaTable) {
	struct Case {
		const char* what;
		int32_t mode;
		float width;
		std::wstring text;
		std::vector<std::wstring> lines;
	};
	const Case cases[] = {
		{"character", CHARACTER, 50, L"abcdefghijkl", {L"abcde", L"fghij", L"kl"}},
		{"character, line break", CHARACTER, 50, L"ab\ncd", {L"ab\n", L"cd"}},
		{"word", WORD, 100, L"aaaa bbbb cccc", {L"aaaa bbbb \n", L"cccc"}},
		// Nothing of the text fits: one empty line, and the rest is dropped.
		{"word wider than the line", WORD, 30, L"aaaaaa bb", {L"\n"}},
		{"over-wide word after a fitting one", WORD, 60, L"aa bbbbbbbbb cc", {L"aa \n", L"\n"}},
		{"ellipsis, no character fits with the dots", ELLIPSIS, 30, L"abc", {L"..."}},
		// Every line reserves room for the dots, even the one that would hold the rest.
		{"ellipsis", ELLIPSIS, 50, L"abcdefg", {L"ab...", L"cd...", L"ef...", L"g"}},
		{"character, no character fits", CHARACTER, 5, L"abc", {L""}},
	};
	for (const Case& c : cases) {
		std::vector<std::wstring> lines;
		const auto started = std::chrono::steady_clock::now();
		const size_t count = layOutLines(c.text, [&](const std::wstring& remaining) {
			const WrappedLine line = wrapLine(remaining, c.mode, 0.0f, true, c.width, tenPixels);
			lines.push_back(line.displayed);
			// A guard for the test itself: a loop without end would otherwise hang the suite.
			if (lines.size() > 100) {
				return LineOutcome{L"", L""};
			}
			return LineOutcome{line.displayed, line.consumed < remaining.size() ? remaining.substr(line.consumed) : L""};
		});
		EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.what;
		EXPECT_EQ(count, lines.size()) << c.what;
		ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
		for (size_t i = 0; i < lines.size(); ++i) {
			EXPECT_EQ(narrow(lines[i]), narrow(c.lines[i])) << c.what << ", line " << i;
		}
	}
}

TEST(TextWrap, BytesWidenBySignExtension) {
	const std::wstring wide = widenBytes(std::string("a\x7f\x80\xe9\xff", 5));
	const std::vector<wchar_t> expected = {L'a', 0x7F, 0xFF80, 0xFFE9, 0xFFFF};
	EXPECT_EQ(std::vector<wchar_t>(wide.begin(), wide.end()), expected);
}
