#pragma once

#include "render/NodeShadable.h"
#include "ui/NodeUI.h"

class Glyph;
class GlyphMesh;
class Shader;

// One character of UI text: a box one advance wide (and the vertical advance high, 0 for
// horizontal text) whose contents are the glyph's shared quad, drawn with the text shader.
class UIGlyph : public NodeUI, public NodeShadable {
public:
	wchar_t character;
	// One reference held; hangs directly in `contents`.
	GlyphMesh* mesh = nullptr;

	// Holds one reference to the text shader.
	UIGlyph(BulletWorld* world, Glyph* glyph, Shader* textShader, wchar_t character);

	// Shows another glyph: its mesh in place of the old one, its advance as the size.
	void setGlyph(Glyph* glyph);

	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	// A reload gives the shared glyph mesh a new vertex array: its attributes are bound again.
	void load() override;
};
