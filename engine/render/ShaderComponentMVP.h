/*
 * Declares the MVP component: four uniform locations, found at load and set back to -1 at unload,
 * to which configureUniforms uploads the matrix stack's model, view, projection and combined
 * matrices.
 */
#pragma once

#include "render/ShaderComponent.h"

// Places vertices with the matrix stack's model, view and projection matrices.
class ShaderComponentMVP : public ShaderComponent {
public:
	GLint modelMatLocation = -1;
	GLint viewMatLocation = -1;
	GLint projectionMatLocation = -1;
	GLint mvpLocation = -1;

	explicit ShaderComponentMVP(ComponentShaderBase* shader);

	void load() override;
	void unload() override;
	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
};
