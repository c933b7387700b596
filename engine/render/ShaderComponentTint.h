/*
 * Declares the tint component: three channel offsets that are set at construction and stay public
 * for later changes, and three uniform locations that start at -1 until load fills them.
 */
#pragma once

#include "render/ShaderComponent.h"

// Adds a colour to the output's red, green and blue.
class ShaderComponentTint : public ShaderComponent {
public:
	float red;
	float green;
	float blue;
	GLint redLocation = -1;
	GLint greenLocation = -1;
	GLint blueLocation = -1;

	ShaderComponentTint(ComponentShaderBase* shader, float red, float green, float blue);

	void load() override;
	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
};
