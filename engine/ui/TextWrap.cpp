/*
 * Lays out text by wrap mode, measuring each character through the caller's 26.6 advance function.
 * wrapLine seeds the line width with the glyphs already placed and hands the text to word or
 * character wrapping. Both append glyph characters and '\n' to `displayed` and set `consumed`
 * where the next line should start. layOutLines repeats a caller-supplied line maker on each
 * leftover until no progress remains.
 */
#include "ui/TextWrap.h"

#include "core/SplitWide.h"

#include <vector>

namespace {

float pixelsOf(long advance26_6) {
	// 64 units per pixel, with fractions kept: an advance of 600 gives 9.375 px.
	return static_cast<float>(advance26_6) / 64.0f;
}

// Appends a glyph character to the line.
void appendGlyph(WrappedLine* line, wchar_t character, const AdvanceOf& advance) {
	line->lineWidth += pixelsOf(advance(character));
	line->displayed += character;
}

float widthOf(const std::wstring& word, const AdvanceOf& advance) {
	float width = 0.0f;
	for (wchar_t character : word) {
		width += pixelsOf(advance(character));
	}
	return width;
}

// Without a fixed width everything fits.
struct LineLimit {
	bool fixedWidth;
	float width;

	bool fits(float candidate) const { return !fixedWidth || candidate <= width; }
};

// WORD: whole words while they fit, a space reserved for each.
void wrapWords(const std::wstring& text, const LineLimit& limit, const AdvanceOf& advance, WrappedLine* line) {
	const std::vector<std::wstring> words = splitWide(text, L' ');
	size_t count = 0;
	for (size_t k = 0; k < words.size(); ++k) {
		const float wordWidth = widthOf(words[k], advance);
		// One space is always reserved, also for the line's first word.
		if (!limit.fits(line->lineWidth + (pixelsOf(advance(L' ')) + wordWidth))) {
			line->displayed += L'\n';
			line->consumed = count;
			return;
		}
		for (wchar_t character : words[k]) {
			if (character == L'\n') {
				line->displayed += L'\n';
				// The `+ 1` steps over the '\n' itself; the word's characters before it are
				// already on the line.
				line->consumed = count + 1;
				return;
			}
			appendGlyph(line, character, advance);
			count += 1;
		}
		// A space glyph goes only between words, but `count` below still takes the separator after
		// the last word.
		if (k + 1 < words.size()) {
			appendGlyph(line, L' ', advance);
		}
		count += 1;
	}
	line->consumed = count;
}

// CHARACTER, ELLIPSIS and NONE: one character after the other.
void wrapCharacters(const std::wstring& text, int32_t mode, const LineLimit& limit, const AdvanceOf& advance,
	WrappedLine* line) {
	// Three dots' width is reserved in every fit test. With a '.' advance of 256 that is 12 px.
	const float dots = mode == ELLIPSIS ? 3.0f * pixelsOf(advance(L'.')) : 0.0f;
	for (size_t i = 0; i < text.size(); ++i) {
		const wchar_t character = text[i];
		if (character == L'\n') {
			line->displayed += L'\n';
			// NONE goes on past a line break; the other modes end the line after it.
			if (mode != NONE) {
				line->consumed = i + 1;
				return;
			}
			continue;
		}
		// Breaks before the character without appending '\n', so `consumed = i` restarts at that
		// character.
		if (mode == CHARACTER && !limit.fits(line->lineWidth + pixelsOf(advance(character)))) {
			line->consumed = i;
			return;
		}
		if (mode == ELLIPSIS && !limit.fits(line->lineWidth + (pixelsOf(advance(character)) + dots))) {
			for (int dot = 0; dot < 3; ++dot) {
				appendGlyph(line, L'.', advance);
			}
			line->consumed = i;
			return;
		}
		appendGlyph(line, character, advance);
	}
	line->consumed = text.size();
}

} // namespace

WrappedLine wrapLine(const std::wstring& text, int32_t mode, float startWidth, bool fixedWidth, float width,
	const AdvanceOf& advance) {
	WrappedLine line;
	// Starting from `startWidth` lets a line continue after glyphs already laid out.
	line.lineWidth = startWidth;
	const LineLimit limit{fixedWidth, width};
	if (mode == WORD) {
		wrapWords(text, limit, advance, &line);
	} else {
		wrapCharacters(text, mode, limit, advance, &line);
	}
	return line;
}

size_t layOutLines(const std::wstring& text, const std::function<LineOutcome(const std::wstring&)>& layLine) {
	std::wstring remaining = text;
	size_t lines = 0;
	while (true) {
		LineOutcome outcome = layLine(remaining);
		lines += 1;
		// Computed before `remaining` is replaced: a leftover at least as long as the input means
		// this line took nothing.
		const bool consumedNothing = outcome.overflow.size() >= remaining.size();
		remaining = std::move(outcome.overflow);
		if (remaining.empty() || outcome.displayed.empty() || consumedNothing) {
			return lines;
		}
	}
}

std::wstring widenBytes(const std::string& bytes) {
	std::wstring wide;
	wide.reserve(bytes.size());
	for (char byte : bytes) {
		// Each byte goes through signed char and int16_t (sign extension), then uint16_t to keep
		// 16 bits before widening.
		wide += static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(byte))));
	}
	return wide;
}
