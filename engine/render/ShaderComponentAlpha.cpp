/*
 * Declares a float alpha uniform in the fragment stage and, after the output colour is set,
 * multiplies its alpha by that uniform. The location is looked up once, at the first load, and
 * configureUniforms uploads the stored alpha to it on each call, whatever the node.
 */
#include "render/ShaderComponentAlpha.h"

#include "render/ShaderVariables.h"

ShaderComponentAlpha::ShaderComponentAlpha(ComponentShaderBase* shaderIn, float alphaIn)
	: ShaderComponent(shaderIn), alpha(alphaIn) {}

void ShaderComponentAlpha::load() {
	if (!loaded) {
		// Only the first load asks GL; later loads keep the location already found.
		alphaLocation = uniformLocation(GLSL_UNIFORM_ALPHA);
	}
	loaded = true;
}

std::string ShaderComponentAlpha::vertexDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_ALPHA + GLSL_ENDL;
}

std::string ShaderComponentAlpha::fragmentDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_ALPHA + GLSL_ENDL
		+ "uniform float " + GLSL_UNIFORM_ALPHA + GLSL_END_STATEMENT;
}

std::string ShaderComponentAlpha::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentAlpha::fragmentBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentAlpha::outputColorModifier() {
	return "// multiply alpha" + GLSL_ENDL
		+ GLSL_OUT_COLOR + ".w *= " + GLSL_UNIFORM_ALPHA + GLSL_END_STATEMENT;
}

void ShaderComponentAlpha::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
	glUniform1f(alphaLocation, alpha);
}
