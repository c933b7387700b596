#pragma once

#include "ui/HorizontalLinearLayout.h"
#include "ui/TextWrap.h"

#include <string>
#include <vector>

class Font;
class Glyph;
class Shader;
class UIGlyph;

// One line of text as a row of UIGlyphs, cut by `wrapMode` when its width is not automatic;
// what did not fit is kept in `overflow`. Glyph nodes are pooled and reused, last in first out.
class TextLabel : public HorizontalLinearLayout {
public:
	// Not counted.
	Font* font;
	// One reference held.
	Shader* textShader;
	// Sum of the laid-out glyphs' advances, in floating point.
	float lineWidth = 0.0f;
	// The current line's glyph nodes in text order; children of the label.
	std::vector<UIGlyph*> usedGlyphs;
	// Owned; detached glyph nodes kept for reuse.
	std::vector<UIGlyph*> pooledGlyphs;
	// The laid-out characters, plus '\n' where the layout met or made a line end.
	std::wstring displayedText;
	// What of `text` was not laid out.
	std::wstring overflow;
	int32_t wrapMode = NONE;
	std::wstring text;
	// The text is laid out at the next update.
	bool updateRequired = false;

	TextLabel(BulletWorld* world, Font* font, Shader* textShader);
	~TextLabel() override;

	// Clears the line and lays out the new text at once.
	void setText(std::wstring text);
	std::wstring getText();

	// Lays `text` out after what the line holds (callers clear it first) and marks the tree dirty.
	void updateText();
	// Returns how many characters of `text` were used up.
	int layoutText();
	// Pools every glyph node of the line and empties it; `text` and `overflow` stay.
	void clearGlyphs();
	void appendChar(wchar_t character);
	// A pooled glyph node showing `glyph`, or a new one.
	UIGlyph* takeGlyph(wchar_t character, Glyph* glyph);

	float getContentsWidth() override;
	// The font's line height.
	float getContentsHeight() override;

	void update(Step* step) override;
	void load() override;
	void unload() override;
};

// The font's line height in pixels at its current size (FreeType's line spacing x its scale).
float fontLineHeight(Font* font);
// A text node's size before it holds any text: `lines` of the font's lines high, as wide as its
// contents, resolved at once.
void sizeForLines(NodeUI* node, Font* font, float lines);
