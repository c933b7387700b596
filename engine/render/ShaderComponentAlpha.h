/*
 * Declares the alpha component: the factor for the output alpha, and the uniform location found at
 * load that configureUniforms uploads it to.
 */
#pragma once

#include "render/ShaderComponent.h"

// Scales the output's alpha.
class ShaderComponentAlpha : public ShaderComponent {
public:
	float alpha;
	GLint alphaLocation = -1;

	ShaderComponentAlpha(ComponentShaderBase* shader, float alpha);

	void load() override;
	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
};
