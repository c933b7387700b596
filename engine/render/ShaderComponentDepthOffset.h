#pragma once

#include "render/ShaderComponent.h"

#include <cstdint>

// Pulls each later upload of a frame slightly towards the viewer, so that draws at equal depth
// win the GL_LEQUAL depth test in drawing order.
class ShaderComponentDepthOffset : public ShaderComponent {
public:
	// Shared by every depth-offset component.
	static uint64_t lastOffsetFrame;
	static float currentDepthOffset;

	explicit ShaderComponentDepthOffset(ComponentShaderBase* shader);

	void load() override;

	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;

private:
	GLint depthOffsetLocation = -1;
};
