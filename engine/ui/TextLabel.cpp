/*
 * Draws one line of text as a horizontal row of UIGlyph children taken from a pool. updateText
 * asks wrapLine how much of the text fits the content width, adds one glyph per displayed
 * character, and keeps the part that did not fit in overflow for a following line. The contents
 * are as wide as the sum of the glyph advances and as high as the font's line height, which also
 * sizes a new label for one line. Pooled glyphs are loaded and unloaded by hand.
 */
#include "ui/TextLabel.h"

#include "render/Font.h"
#include "render/Glyph.h"
#include "render/Shader.h"
#include "ui/UIGlyph.h"

#include <utility>

float fontLineHeight(Font* font) {
	// Renders a character first, so that the face carries the font's current size.
	font->loadGlyph(L'X');
	// Without a face or a size the height is 0, so a label sized from it is 0 pixels high.
	if (font->face == nullptr || font->face->size == nullptr) {
		return 0.0f;
	}
	// The metrics are 26.6 fixed point: a height of 1152 is 18 pixels at a scale of 1.
	return static_cast<float>(font->face->size->metrics.height) * font->scale / 64.0f;
}

// The height becomes a whole number of lines in pixels. The width is made automatic and resolved
// once from the current contents.
void sizeForLines(NodeUI* node, Font* font, float lines) {
	node->setPixelHeight(lines * fontLineHeight(font));
	node->width.type = UIUnit::AUTO;
	node->width.resolved = node->getContentsWidth();
	node->resolveHorizontal();
}

TextLabel::TextLabel(BulletWorld* worldIn, Font* fontIn, Shader* textShaderIn)
	: HorizontalLinearLayout(worldIn), font(fontIn), textShader(textShaderIn) {
	sizeForLines(this, font, 1.0f);
	textShader->referenceCount += 1;
}

TextLabel::~TextLabel() {
	for (UIGlyph* glyph : pooledGlyphs) {
		delete glyph;
	}
	pooledGlyphs.clear();
	NodeResource::release(textShader);
	textShader = nullptr;
}

void TextLabel::setText(std::wstring newText) {
	clearGlyphs();
	text = std::move(newText);
	updateRequired = true;
	updateText();
}

std::wstring TextLabel::getText() {
	return text;
}

void TextLabel::updateText() {
	const size_t consumed = static_cast<size_t>(layoutText());
	// consumed counts characters of text: with 12 characters and 8 consumed, overflow holds the
	// last 4. When all are consumed, overflow is empty.
	overflow = consumed < text.size() ? text.substr(consumed) : std::wstring();
	applyToTree(markDirty, true);
	updateRequired = false;
}

int TextLabel::layoutText() {
	// The wrap gets a width limit only when the width is not automatic. Advances go in as raw font
	// units, 64 per pixel.
	const WrappedLine line = wrapLine(text, wrapMode, lineWidth, width.type != UIUnit::AUTO, getOuterWidth(false, false),
		[this](wchar_t character) { return static_cast<long>(font->getGlyphForChar(character)->advance.x); });
	for (wchar_t character : line.displayed) {
		// A newline is kept in displayedText but gets no glyph node.
		if (character == L'\n') {
			displayedText += L'\n';
		} else {
			appendChar(character);
		}
	}
	return static_cast<int>(line.consumed);
}

void TextLabel::clearGlyphs() {
	while (!usedGlyphs.empty()) {
		UIGlyph* glyph = usedGlyphs.back();
		removeChild(glyph, false);
		pooledGlyphs.push_back(glyph);
		usedGlyphs.pop_back();
	}
	// The next layout starts again from a width of 0.
	lineWidth = 0.0f;
	displayedText.clear();
}

UIGlyph* TextLabel::takeGlyph(wchar_t character, Glyph* glyph) {
	// A pooled node is reused with the new glyph and character; a node is built only when the pool
	// is empty.
	if (pooledGlyphs.empty()) {
		return new UIGlyph(world, glyph, textShader, character);
	}
	UIGlyph* node = pooledGlyphs.back();
	pooledGlyphs.pop_back();
	node->setGlyph(glyph);
	node->character = character;
	return node;
}

void TextLabel::appendChar(wchar_t character) {
	Glyph* glyph = font->getGlyphForChar(character);
	UIGlyph* node = takeGlyph(character, glyph);
	usedGlyphs.push_back(node);
	addChild(node, false);
	// An advance of 640 adds 10 pixels to the line's width.
	lineWidth += static_cast<float>(glyph->advance.x) / 64.0f;
	displayedText += character;
}

float TextLabel::getContentsWidth() {
	return lineWidth;
}

float TextLabel::getContentsHeight() {
	return fontLineHeight(font);
}

void TextLabel::update(Step* step) {
	if (updateRequired) {
		updateText();
	}
	HorizontalLinearLayout::update(step);
}

void TextLabel::load() {
	if (!loaded) {
		font->load();
		textShader->load();
		// Pooled nodes are outside the scene graph and would miss the walk.
		for (UIGlyph* glyph : pooledGlyphs) {
			glyph->load();
		}
	}
	NodeUI::load();
}

void TextLabel::unload() {
	// By each object's own state: a label drawn but never loaded still holds GL names.
	textShader->unload();
	font->unload();
	for (UIGlyph* glyph : pooledGlyphs) {
		glyph->unload();
	}
	NodeUI::unload();
}
