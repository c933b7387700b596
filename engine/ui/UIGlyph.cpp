#include "ui/UIGlyph.h"

#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/Glyph.h"
#include "render/GlyphMesh.h"
#include "render/Shader.h"

UIGlyph::UIGlyph(BulletWorld* worldIn, Glyph* glyph, Shader* textShader, wchar_t characterIn)
	: NodeUI(worldIn, false), character(characterIn) {
	shader = textShader;
	shader->referenceCount += 1;
	setGlyph(glyph);
	boxSizing = 0;
	mouseEnabled = false;
}

void UIGlyph::setGlyph(Glyph* glyph) {
	if (mesh != nullptr) {
		// The font owns its glyphs' meshes (not auto-released): this only gives back our hold.
		contents->removeChild(mesh);
		NodeResource::release(mesh);
	}
	mesh = glyph->mesh;
	mesh->referenceCount += 1;
	contents->addChild(mesh, false);
	// Whole pixels, truncated toward zero.
	setPixelWidth(static_cast<float>(glyph->advance.x / 64));
	setPixelHeight(static_cast<float>(glyph->advance.y / 64));
	mesh->bindVertexAttributes(shader);
}

void UIGlyph::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	Shader* previous = renderOptions->shader;
	// The glyph mesh is a plain mesh: it draws with whatever shader the options carry.
	applyShader(renderOptions);
	NodeUI::render(matrixStack, renderOptions);
	renderOptions->shader = previous;
}

void UIGlyph::load() {
	NodeUI::load();
	if (shader != nullptr && mesh != nullptr) {
		shader->load();
		mesh->load();
		mesh->bindVertexAttributes(shader);
	}
}
