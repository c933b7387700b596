#include "render/ShaderComponentMVP.h"

#include "core/MatrixStack.h"
#include "render/ShaderVariables.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// The linker drops a uniform the program never reads (the generated shaders read only the MVP
// and, when lit, the model matrix): its location is -1 and GL would ignore the upload.
void uploadMatrix(GLint location, const glm::mat4& matrix) {
	if (location != -1) {
		glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
	}
}

} // namespace

ShaderComponentMVP::ShaderComponentMVP(ComponentShaderBase* shaderIn) : ShaderComponent(shaderIn) {}

void ShaderComponentMVP::load() {
	if (!loaded) {
		modelMatLocation = uniformLocation(GLSL_UNIFORM_MODEL_MATRIX);
		viewMatLocation = uniformLocation(GLSL_UNIFORM_VIEW_MATRIX);
		projectionMatLocation = uniformLocation(GLSL_UNIFORM_PROJECTION_MATRIX);
		mvpLocation = uniformLocation(GLSL_UNIFORM_MVP);
	}
	loaded = true;
}

void ShaderComponentMVP::unload() {
	if (loaded) {
		modelMatLocation = -1;
		viewMatLocation = -1;
		projectionMatLocation = -1;
		mvpLocation = -1;
	}
	loaded = false;
}

std::string ShaderComponentMVP::vertexDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_MVP + GLSL_ENDL
		+ "uniform mat4 " + GLSL_UNIFORM_MODEL_MATRIX + GLSL_END_STATEMENT
		+ "uniform mat4 " + GLSL_UNIFORM_VIEW_MATRIX + GLSL_END_STATEMENT
		+ "uniform mat4 " + GLSL_UNIFORM_PROJECTION_MATRIX + GLSL_END_STATEMENT
		+ "uniform mat4 " + GLSL_UNIFORM_MVP + GLSL_END_STATEMENT;
}

std::string ShaderComponentMVP::fragmentDeclarations() {
	// The lighting arithmetic reads modelMat in the fragment stage.
	return vertexDeclarations();
}

std::string ShaderComponentMVP::vertexBody() {
	return GLSL_TAB + "gl_Position = " + GLSL_UNIFORM_MVP + " * vec4(aVertexPosition, 1.0)" + GLSL_END_STATEMENT;
}

std::string ShaderComponentMVP::fragmentBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentMVP::outputColorModifier() {
	return GLSL_EMPTY;
}

void ShaderComponentMVP::configureUniforms(MatrixStack* matrixStack, RenderOptions*, NodeRenderable*) {
	uploadMatrix(modelMatLocation, matrixStack->model);
	uploadMatrix(viewMatLocation, matrixStack->view);
	uploadMatrix(projectionMatLocation, matrixStack->projection);
	uploadMatrix(mvpLocation, matrixStack->getMVP());
}
