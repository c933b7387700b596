/*
 * Lays a wide string out as a vertical stack of TextLabel lines. updateText returns every line to
 * the pool, then, once the area has a content width above zero, gives each new line the text still
 * to place and keeps the text the line shows in renderedText. A width change found in
 * resolveHorizontal sets updateRequired, and update lays the text out again before the layout's
 * own update runs. Pooled lines are outside the tree, so load and unload reach them by hand.
 */
#include "ui/TextArea.h"

#include "render/Shader.h"
#include "ui/TextLabel.h"

#include <cfloat>
#include <cmath>

TextArea::TextArea(BulletWorld* worldIn, Font* fontIn, Shader* textShaderIn)
	: VerticalLinearLayout(worldIn), font(fontIn), textShader(textShaderIn) {
	// Three lines high to start with.
	sizeForLines(this, font, 3.0f);
	setWrapMode(CHARACTER);
	textShader->referenceCount += 1;
}

TextArea::~TextArea() {
	// Only the pooled lines are deleted here; the used lines stay children of the area.
	for (TextLabel* line : pooledLines) {
		delete line;
	}
	pooledLines.clear();
	NodeResource::release(textShader);
	textShader = nullptr;
}

void TextArea::setText(const std::string& bytes) {
	text = widenBytes(bytes);
	updateRequired = true;
	updateText();
}

void TextArea::setWrapMode(int mode) {
	for (TextLabel* line : usedLines) {
		line->wrapMode = mode;
	}
	for (TextLabel* line : pooledLines) {
		line->wrapMode = mode;
	}
	wrapMode = mode;
}

TextLabel* TextArea::getNewLine() {
	TextLabel* line = nullptr;
	if (pooledLines.empty()) {
		line = new TextLabel(world, font, textShader);
		// A new line takes the area's whole width. The alignment is copied only when a line is
		// made, so a reused line keeps the alignment it was made with.
		line->setRationalWidth(1.0f, this);
		line->horizontalAlignment = horizontalAlignment;
	} else {
		line = pooledLines.back();
		pooledLines.pop_back();
		// Pooled lines miss the area's resolutions: it may have changed width since.
		line->resolveHorizontal();
	}
	usedLines.push_back(line);
	addChild(line, false);
	line->wrapMode = wrapMode;
	return line;
}

void TextArea::clearLines() {
	while (!usedLines.empty()) {
		TextLabel* line = usedLines.back();
		// The line's glyphs go back to the line's own pool before the line joins the area's pool.
		line->clearGlyphs();
		removeChild(line, false);
		pooledLines.push_back(line);
		usedLines.pop_back();
	}
	renderedText.clear();
	setWrapMode(wrapMode);
}

void TextArea::updateText() {
	clearLines();
	// With an automatic or zero width the area stays empty and updateRequired stays set, so each
	// update tries again.
	if (getOuterWidth(false, false) > FLT_EPSILON) {
		// Stops at a line that uses up nothing (a word or character that can never fit): the
		// rest of the text is not shown.
		layOutLines(text, [this](const std::wstring& remaining) {
			TextLabel* line = getNewLine();
			line->clearGlyphs();
			line->text = remaining;
			line->updateRequired = true;
			line->updateText();
			renderedText += line->displayedText;
			return LineOutcome{line->displayedText, line->overflow};
		});
		updateRequired = false;
	}
	// Marks every node, this area included, so the new lines are drawn again.
	applyToTree(markDirty, true);
}

void TextArea::resolveHorizontal() {
	const float before = width.getValue();
	NodeUI::resolveHorizontal();
	// Compared with a tolerance, so an unchanged width keeps the current lines.
	if (std::fabs(width.getValue() - before) > FLT_EPSILON) {
		updateRequired = true;
	}
}

void TextArea::update(Step* step) {
	if (updateRequired) {
		updateText();
	}
	VerticalLinearLayout::update(step);
}

void TextArea::load() {
	if (!loaded) {
		for (TextLabel* line : pooledLines) {
			line->load();
		}
	}
	NodeUI::load();
}

void TextArea::unload() {
	for (TextLabel* line : pooledLines) {
		line->unload();
	}
	NodeUI::unload();
}
