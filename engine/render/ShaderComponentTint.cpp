/*
 * Builds the tint part of a generated shader and later feeds it three float uniforms. The fragment
 * declarations define the feature guard and declare tintRed, tintGreen and tintBlue, and
 * outputColorModifier adds each one to its channel of outColor. load looks up the three locations,
 * and configureUniforms writes the stored values to them. Until load runs, the locations stay -1,
 * and glUniform1f ignores location -1, so no value reaches the shader.
 */
#include "render/ShaderComponentTint.h"

#include "render/ShaderVariables.h"

ShaderComponentTint::ShaderComponentTint(ComponentShaderBase* shaderIn, float redIn, float greenIn, float blueIn)
	: ShaderComponent(shaderIn), red(redIn), green(greenIn), blue(blueIn) {}

void ShaderComponentTint::load() {
	if (!loaded) {
		redLocation = uniformLocation(GLSL_UNIFORM_TINT_RED);
		greenLocation = uniformLocation(GLSL_UNIFORM_TINT_GREEN);
		blueLocation = uniformLocation(GLSL_UNIFORM_TINT_BLUE);
	}
	loaded = true;
}

std::string ShaderComponentTint::vertexDeclarations() {
	// The vertex stage gets only the guard, so other components' vertex code can test for the tint
	// with #ifdef.
	return GLSL_DEFINE + SHADER_COMPONENT_TINT + GLSL_ENDL;
}

std::string ShaderComponentTint::fragmentDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_TINT + GLSL_ENDL
		+ "uniform float " + GLSL_UNIFORM_TINT_RED + GLSL_END_STATEMENT
		+ "uniform float " + GLSL_UNIFORM_TINT_GREEN + GLSL_END_STATEMENT
		+ "uniform float " + GLSL_UNIFORM_TINT_BLUE + GLSL_END_STATEMENT;
}

std::string ShaderComponentTint::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentTint::fragmentBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentTint::outputColorModifier() {
	// The tint is additive and not clamped here: a red of 0.2 turns an output red of 0.5 into 0.7,
	// and negative values darken.
	return "// modify rgb" + GLSL_ENDL
		+ GLSL_OUT_COLOR + ".r += " + GLSL_UNIFORM_TINT_RED + GLSL_END_STATEMENT
		+ GLSL_OUT_COLOR + ".g += " + GLSL_UNIFORM_TINT_GREEN + GLSL_END_STATEMENT
		+ GLSL_OUT_COLOR + ".b += " + GLSL_UNIFORM_TINT_BLUE + GLSL_END_STATEMENT;
}

// The values come from the public fields on each call, so a changed red applies at the next call.
void ShaderComponentTint::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
	glUniform1f(redLocation, red);
	glUniform1f(greenLocation, green);
	glUniform1f(blueLocation, blue);
}
