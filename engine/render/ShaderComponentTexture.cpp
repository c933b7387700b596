/*
 * Generates GLSL that samples the drawn mesh's textures into modFrag, can discard fragments with
 * low alpha, and multiplies the output colour by modFrag. The free functions below do the upload
 * that the text component shares: they collect the mesh's texture names, bind them to units 0, 1,
 * ... and point the sampler array at those units. numTexturesBound holds the last count sent, so
 * repeated draws with the same count skip that upload; unload zeroes it along with the locations.
 */
#include "render/ShaderComponentTexture.h"

#include "render/MeshInterface.h"
#include "render/ShaderVariables.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdio>

ShaderComponentTexture::ShaderComponentTexture(ComponentShaderBase* shaderIn, float alphaDiscardThresholdIn)
	: ShaderComponent(shaderIn), alphaDiscardThreshold(alphaDiscardThresholdIn) {}

void ShaderComponentTexture::load() {
	if (!loaded) {
		numTexturesLocation = uniformLocation(GLSL_UNIFORM_NUM_TEXTURES);
		textureSamplerLocation = uniformLocation(GLSL_UNIFORM_TEXTURE_SAMPLER);
	}
	loaded = true;
}

void ShaderComponentTexture::unload() {
	if (loaded) {
		numTexturesLocation = -1;
		textureSamplerLocation = -1;
		numTexturesBound = 0;
	}
	loaded = false;
}

std::string ShaderComponentTexture::vertexDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_TEXTURE + GLSL_ENDL;
}

std::string ShaderComponentTexture::fragmentDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_TEXTURE + GLSL_ENDL
		+ "uniform sampler2D " + GLSL_UNIFORM_TEXTURE_SAMPLER + "[" + std::to_string(MAX_TEXTURES) + "]"
		+ GLSL_END_STATEMENT
		+ "uniform int " + GLSL_UNIFORM_NUM_TEXTURES + GLSL_END_STATEMENT;
}

std::string ShaderComponentTexture::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentTexture::fragmentBody() {
	std::string text = "if(" + GLSL_UNIFORM_NUM_TEXTURES + " > 0){" + GLSL_ENDL + "vec4 textureRes;" + GLSL_ENDL;
	for (int i = 0; i < MAX_TEXTURES; ++i) {
		const std::string index = std::to_string(i);
		text += "\tif (" + GLSL_UNIFORM_NUM_TEXTURES + " > " + index + "){" + GLSL_ENDL;
		if (i == 0) {
			text += "\t\ttextureRes = vec4(texture(" + GLSL_UNIFORM_TEXTURE_SAMPLER + "[" + index + "], "
				+ GLSL_VARYING_UV + ").rgba)" + GLSL_END_STATEMENT;
		} else {
			// Weight 0: only the first texture shows.
			text += "\t\ttextureRes = mix(textureRes, texture(" + GLSL_UNIFORM_TEXTURE_SAMPLER + "[" + index + "], "
				+ GLSL_VARYING_UV + ").rgba, 0)" + GLSL_END_STATEMENT;
		}
		text += "\t}" + GLSL_ENDL;
	}
	text += "modFrag *= textureRes" + GLSL_END_STATEMENT + "}" + GLSL_ENDL;
	// Example: a threshold of 0.5 prints through %g as "0.5", which gives if(modFrag.a <=
	// 0.5){discard;}; a negative threshold emits no discard at all.
	if (alphaDiscardThreshold >= 0.0f) {
		char threshold[32];
		std::snprintf(threshold, sizeof threshold, "%g", static_cast<double>(alphaDiscardThreshold));
		text += "if(modFrag.a <= " + std::string(threshold) + "){discard;}" + GLSL_ENDL;
	}
	return text;
}

std::string ShaderComponentTexture::outputColorModifier() {
	return GLSL_OUT_COLOR + " *= modFrag" + GLSL_END_STATEMENT;
}

void ShaderComponentTexture::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable* node) {
	uploadDrawnTextures(node, numTexturesLocation, textureSamplerLocation, &numTexturesBound);
	// Tells the next clean that this draw's textures are already bound.
	uploadedSinceClean = true;
}

void ShaderComponentTexture::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	// This clean leaves the shader dirty, so the shader's next clean runs every component's
	// upload, this one's included, just before it calls this: binding the same textures again
	// would change nothing.
	if (!uploadedSinceClean) {
		configureUniforms(matrixStack, renderOptions, node);
	}
	// makeDirty also marks the shader, so each component of the shader uploads at the shader's
	// next clean.
	makeDirty();
	// Only this component's flag is cleared; the shader stays dirty.
	dirty = false;
	uploadedSinceClean = false;
}

bool drawnMeshTextureIds(NodeRenderable* node, std::vector<GLuint>* textureIds) {
	// Cleared first, so a node that is no mesh leaves the list empty.
	textureIds->clear();
	auto* mesh = dynamic_cast<MeshInterface*>(node);
	if (mesh == nullptr) {
		return false;
	}
	for (Texture* texture : mesh->textures) {
		textureIds->push_back(texture->textureId);
	}
	return true;
}

void bindTextureUnits(const std::vector<GLuint>& textureIds, GLint numTexturesLocation,
	GLint textureSamplerLocation, int32_t* numTexturesBound) {
	const int32_t count = static_cast<int32_t>(textureIds.size());
	// Example: numTexturesBound 2 and a mesh with 3 textures sends 3 and stores it; the next mesh
	// with 3 textures skips the send.
	if (count != *numTexturesBound) {
		glUniform1i(numTexturesLocation, count);
		*numTexturesBound = count;
	}
	// With zero textures no unit is touched; the shader's numTextures > 0 test skips the sampling.
	if (count == 0) {
		return;
	}
	GLint units[MAX_TEXTURES];
	for (int32_t i = 0; i < count; ++i) {
		glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
		glBindTexture(GL_TEXTURE_2D, textureIds[static_cast<size_t>(i)]);
		if (i < MAX_TEXTURES) {
			units[i] = i;
		}
	}
	// One call for the array: the elements' locations need not follow the first one.
	glUniform1iv(textureSamplerLocation, std::min(count, MAX_TEXTURES), units);
}

void uploadDrawnTextures(NodeRenderable* node, GLint numTexturesLocation, GLint textureSamplerLocation,
	int32_t* numTexturesBound) {
	// Runs for every draw: one list kept for the program's life (GL work is on the main thread
	// only) instead of an allocation per draw.
	static std::vector<GLuint> textureIds;
	if (drawnMeshTextureIds(node, &textureIds)) {
		bindTextureUnits(textureIds, numTexturesLocation, textureSamplerLocation, numTexturesBound);
	} else {
		// A node that is no mesh binds nothing; the stored count is sent again so the uniform
		// matches numTexturesBound.
		glUniform1i(numTexturesLocation, *numTexturesBound);
	}
}
