#include "render/ShaderComponentDepthOffset.h"

#include "core/Step.h"
#include "render/ShaderVariables.h"

uint64_t ShaderComponentDepthOffset::lastOffsetFrame = 0;
float ShaderComponentDepthOffset::currentDepthOffset = 0.0f;

ShaderComponentDepthOffset::ShaderComponentDepthOffset(ComponentShaderBase* shaderIn) : ShaderComponent(shaderIn) {}

void ShaderComponentDepthOffset::load() {
	if (!loaded) {
		depthOffsetLocation = uniformLocation(GLSL_UNIFORM_DEPTH_OFFSET);
	}
	loaded = true;
}

std::string ShaderComponentDepthOffset::vertexDeclarations() {
	return GLSL_EMPTY;
}

std::string ShaderComponentDepthOffset::fragmentDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_DEPTH_OFFSET + GLSL_ENDL
		+ "uniform float " + GLSL_UNIFORM_DEPTH_OFFSET + GLSL_END_STATEMENT;
}

std::string ShaderComponentDepthOffset::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentDepthOffset::fragmentBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentDepthOffset::outputColorModifier() {
	return "gl_FragDepth = gl_FragCoord.z + " + GLSL_UNIFORM_DEPTH_OFFSET + GLSL_END_STATEMENT;
}

void ShaderComponentDepthOffset::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
	// Counted per upload, through whatever shader: the first of a frame gets 0.
	if (frameStep.cycles == lastOffsetFrame) {
		currentDepthOffset -= 0.00001f;
	} else {
		lastOffsetFrame = frameStep.cycles;
		currentDepthOffset = 0.0f;
	}
	// Uploaded before every mesh draw: the location is asked once per link, not each time. A
	// component added to a shader that is already loaded has not been loaded itself: ask then.
	glUniform1f(loaded ? depthOffsetLocation : uniformLocation(GLSL_UNIFORM_DEPTH_OFFSET), currentDepthOffset);
}
