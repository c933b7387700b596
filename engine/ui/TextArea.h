#pragma once

#include "ui/TextWrap.h"
#include "ui/VerticalLinearLayout.h"

#include <string>
#include <vector>

class Font;
class Shader;
class TextLabel;

// A longer text as a stack of TextLabel lines as wide as the area, each taking the previous
// line's overflow. Shows nothing until its width is not automatic. Lines are pooled.
class TextArea : public VerticalLinearLayout {
public:
	// Given to every line; not counted.
	Font* font;
	// Given to every line; one reference held.
	Shader* textShader;
	// The lines of the current text, top first; children of the area.
	std::vector<TextLabel*> usedLines;
	// Owned; detached lines kept for reuse.
	std::vector<TextLabel*> pooledLines;
	std::wstring text;
	// The lines' displayed texts joined in order.
	std::wstring renderedText;
	// The text is laid out at the next update.
	bool updateRequired = false;
	int32_t wrapMode = CHARACTER;

	TextArea(BulletWorld* world, Font* font, Shader* textShader);
	~TextArea() override;

	// Widens each byte to one character (sign extension, no UTF-8) and lays the text out at once.
	void setText(const std::string& text);
	// For every line, used and pooled; takes effect at the next layout.
	void setWrapMode(int mode);
	void updateText();
	void clearLines();

	// A width change lays the text out again at the next update.
	void resolveHorizontal() override;
	// A pooled line or a new one, resolved against the area's width, added as the last line.
	virtual TextLabel* getNewLine();

	void update(Step* step) override;
	void load() override;
	void unload() override;
};
