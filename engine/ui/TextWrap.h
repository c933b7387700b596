#pragma once

#include <cstdint>
#include <functional>
#include <string>

// How a label fits its text into its width.
enum WrapMode : int32_t {
	// Break before the first character that does not fit.
	CHARACTER = 0,
	// Split at spaces; break before the first word that does not fit.
	WORD = 1,
	// No width test: every character is laid out.
	NONE = 2,
	// Break before the first character that does not fit together with three dots, and show them.
	ELLIPSIS = 3
};

// A character's pen advance in 26.6 fixed point.
using AdvanceOf = std::function<long(wchar_t)>;

// One line laid out from the start of a text.
struct WrappedLine {
	// Characters of the text used up: the next line starts here. In WORD mode this may be one
	// past the end (the separator counted after the last word).
	size_t consumed = 0;
	// What the line shows, in order, plus '\n' where it met or made a line end. Every other
	// character gets a glyph.
	std::wstring displayed;
	// `startWidth` plus the advances (divided by 64 in floating point) of the glyphs.
	float lineWidth = 0.0f;
};

// Lays out one line of `text` by `mode`. The line already holds `startWidth` pixels of glyphs.
// With `fixedWidth` a glyph fits when the line stays within `width`; otherwise everything fits
// and only '\n' ends the line (in every mode but NONE).
WrappedLine wrapLine(const std::wstring& text, int32_t mode, float startWidth, bool fixedWidth, float width,
	const AdvanceOf& advance);

// What one line made of the text it was given.
struct LineOutcome {
	std::wstring displayed;
	std::wstring overflow;
};

// Lays `text` out line after line: `layLine` makes a new line from the remaining text and
// answers what it showed and what it left over. Stops when nothing remains, when a line shows
// nothing, or when a line uses up nothing of what it was given (a word wider than the line, a
// character that does not fit with the dots): every further line would do the same, so the
// rest is dropped. Returns the number of lines made.
size_t layOutLines(const std::wstring& text, const std::function<LineOutcome(const std::wstring&)>& layLine);

// A byte text widened one byte per character by sign extension to 16 bits: 0x00..0x7F stay,
// 0x80..0xFF become 0xFF80..0xFFFF (no UTF-8 decoding).
std::wstring widenBytes(const std::string& bytes);
