#include "ui/TextWrap.h"

#include "core/SplitWide.h"

#include <vector>

namespace {

float pixelsOf(long advance26_6) {
	return static_cast<float>(advance26_6) / 64.0f;
}

// Appends a glyph character to the line.
void appendGlyph(WrappedLine* line, wchar_t character, const AdvanceOf& advance) {
	line->lineWidth += pixelsOf(advance(character));
	line->displayed += character;
}

} // namespace

WrappedLine wrapLine(const std::wstring& text, int32_t mode, float startWidth, bool fixedWidth, float width,
	const AdvanceOf& advance) {
	WrappedLine line;
	line.lineWidth = startWidth;
	auto fits = [&](float candidate) { return !fixedWidth || candidate <= width; };
	const size_t length = text.size();

	if (mode == WORD) {
		const std::vector<std::wstring> words = splitWide(text, L' ');
		size_t count = 0;
		for (size_t k = 0; k < words.size(); ++k) {
			float wordWidth = 0.0f;
			for (wchar_t character : words[k]) {
				wordWidth += pixelsOf(advance(character));
			}
			// One space is always reserved, also for the line's first word.
			if (!fits(line.lineWidth + (pixelsOf(advance(L' ')) + wordWidth))) {
				line.displayed += L'\n';
				line.consumed = count;
				return line;
			}
			for (wchar_t character : words[k]) {
				if (character == L'\n') {
					line.displayed += L'\n';
					line.consumed = count + 1;
					return line;
				}
				appendGlyph(&line, character, advance);
				count += 1;
			}
			if (k + 1 < words.size()) {
				appendGlyph(&line, L' ', advance);
			}
			count += 1;
		}
		line.consumed = count;
		return line;
	}

	const float dots = mode == ELLIPSIS ? 3.0f * pixelsOf(advance(L'.')) : 0.0f;
	for (size_t i = 0; i < length; ++i) {
		const wchar_t character = text[i];
		if (character == L'\n') {
			line.displayed += L'\n';
			// NONE goes on past a line break; the other modes end the line after it.
			if (mode != NONE) {
				line.consumed = i + 1;
				return line;
			}
			continue;
		}
		if (mode == CHARACTER && !fits(line.lineWidth + pixelsOf(advance(character)))) {
			line.consumed = i;
			return line;
		}
		if (mode == ELLIPSIS && !fits(line.lineWidth + (pixelsOf(advance(character)) + dots))) {
			for (int dot = 0; dot < 3; ++dot) {
				appendGlyph(&line, L'.', advance);
			}
			line.consumed = i;
			return line;
		}
		appendGlyph(&line, character, advance);
	}
	line.consumed = length;
	return line;
}

size_t layOutLines(const std::wstring& text, const std::function<LineOutcome(const std::wstring&)>& layLine) {
	std::wstring remaining = text;
	size_t lines = 0;
	while (true) {
		LineOutcome outcome = layLine(remaining);
		lines += 1;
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
		wide += static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(byte))));
	}
	return wide;
}
