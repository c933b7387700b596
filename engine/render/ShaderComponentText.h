#pragma once

#include "render/ShaderComponent.h"

#include <cstdint>

// Colours glyph coverage: the red channel of the first texture times the text colour's alpha.
class ShaderComponentText : public ShaderComponent {
public:
	GLint numTexturesLocation = -1;
	GLint textColorLocation = -1;
	GLint textureSamplerLocation = -1;
	int32_t numTexturesBound = 0;
	struct Color {
		float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
	} textColor;

	explicit ShaderComponentText(ComponentShaderBase* shader);

	void load() override;
	void unload() override;
	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
	// Uploads on every draw, then runs the whole shader's uploads.
	void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;

private:
	void lookUpLocations();
};
