/*
 * Builds GLSL that tints glyphs: the first texture's red channel, scaled by the text colour's
 * alpha, becomes the alpha of the text colour, and the output colour is multiplied by the result.
 * The sampler and texture-count uniforms are declared only when no texture component has defined
 * its name earlier. Each clean looks up the locations again, uploads the drawn mesh's textures and
 * the text colour, and then runs the whole shader's uploads.
 */
#include "render/ShaderComponentText.h"

#include "render/ComponentShaderBase.h"
#include "render/ShaderComponentTexture.h"
#include "render/ShaderVariables.h"

ShaderComponentText::ShaderComponentText(ComponentShaderBase* shaderIn) : ShaderComponent(shaderIn) {}

void ShaderComponentText::lookUpLocations() {
	numTexturesLocation = uniformLocation(GLSL_UNIFORM_NUM_TEXTURES);
	textColorLocation = uniformLocation(GLSL_UNIFORM_TEXT_COLOR);
	textureSamplerLocation = uniformLocation(GLSL_UNIFORM_TEXTURE_SAMPLER);
}

void ShaderComponentText::load() {
	if (!loaded) {
		lookUpLocations();
	}
	loaded = true;
}

void ShaderComponentText::unload() {
	if (loaded) {
		numTexturesLocation = -1;
		textColorLocation = -1;
		textureSamplerLocation = -1;
		// Zeroed with the locations, so the first upload after a reload sends the texture count
		// again.
		numTexturesBound = 0;
	}
	loaded = false;
}

std::string ShaderComponentText::vertexDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_TEXT + GLSL_ENDL;
}

std::string ShaderComponentText::fragmentDeclarations() {
	// A texture component placed earlier declares the samplers already.
	return GLSL_DEFINE + SHADER_COMPONENT_TEXT + GLSL_ENDL
		+ GLSL_IFNDEF + SHADER_COMPONENT_TEXTURE + GLSL_ENDL
		+ "uniform sampler2D " + GLSL_UNIFORM_TEXTURE_SAMPLER + "[" + std::to_string(MAX_TEXTURES) + "]"
		+ GLSL_END_STATEMENT
		+ "uniform int " + GLSL_UNIFORM_NUM_TEXTURES + GLSL_END_STATEMENT
		+ GLSL_ENDIF + GLSL_ENDL
		+ "uniform vec4 " + GLSL_UNIFORM_TEXT_COLOR + GLSL_END_STATEMENT;
}

std::string ShaderComponentText::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentText::fragmentBody() {
	// With no textures, textModFrag stays all zero, so the output colour becomes transparent
	// black.
	return "vec4 textModFrag = vec4(0, 0, 0, 0)" + GLSL_END_STATEMENT
		+ "if(" + GLSL_UNIFORM_NUM_TEXTURES + " > 0){" + GLSL_ENDL
		+ "textModFrag = vec4(" + GLSL_UNIFORM_TEXT_COLOR + ".rgb, texture(" + GLSL_UNIFORM_TEXTURE_SAMPLER + "["
		+ "0" + "], " + GLSL_VARYING_UV + ").r * " + GLSL_UNIFORM_TEXT_COLOR + ".a)" + GLSL_END_STATEMENT
		+ "}" + GLSL_ENDL;
}

std::string ShaderComponentText::outputColorModifier() {
	return GLSL_OUT_COLOR + " *= textModFrag" + GLSL_END_STATEMENT;
}

void ShaderComponentText::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable* node) {
	// Looked up on every upload, so the locations are current even when load has not run since the
	// program was linked.
	lookUpLocations();
	uploadDrawnTextures(node, numTexturesLocation, textureSamplerLocation, &numTexturesBound);
	glUniform4f(textColorLocation, textColor.r, textColor.g, textColor.b, textColor.a);
}

void ShaderComponentText::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	configureUniforms(matrixStack, renderOptions, node);
	// Passes the shader the same arguments; this component's own dirty flag is neither read nor
	// cleared here.
	shader->configureUniforms(matrixStack, renderOptions, node);
}
