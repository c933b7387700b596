#pragma once

#include "render/ShaderComponent.h"

#include <cstdint>
#include <vector>

// Samples the drawn mesh's textures into the fragment colour and, with a threshold of 0 or more,
// discards fragments whose alpha is at or below it.
class ShaderComponentTexture : public ShaderComponent {
public:
	GLint numTexturesLocation = -1;
	GLint textureSamplerLocation = -1;
	int32_t numTexturesBound = 0;
	// Below 0: no discard.
	float alphaDiscardThreshold;

	ShaderComponentTexture(ComponentShaderBase* shader, float alphaDiscardThreshold);

	void load() override;
	void unload() override;
	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
	// Uploads on every draw, and marks the whole shader dirty so every component uploads too.
	void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;

private:
	// An upload since the last clean: the shader's clean has just made it for this draw.
	bool uploadedSinceClean = false;
};

// The GL texture names of the drawn node when it is a mesh, in texture-unit order; false when the
// node is no mesh (or null).
bool drawnMeshTextureIds(NodeRenderable* node, std::vector<GLuint>* textureIds);

// Binds the textures to units 0, 1, ... and points the sampler array's elements at those units.
// "numTextures" is uploaded only when the count differs from `numTexturesBound`, which then takes
// the new count. The program must be current.
void bindTextureUnits(const std::vector<GLuint>& textureIds, GLint numTexturesLocation,
	GLint textureSamplerLocation, int32_t* numTexturesBound);

// The texture upload shared by the texture and text components: the drawn mesh's textures, or,
// for any other node, the last count again.
void uploadDrawnTextures(NodeRenderable* node, GLint numTexturesLocation, GLint textureSamplerLocation,
	int32_t* numTexturesBound);
