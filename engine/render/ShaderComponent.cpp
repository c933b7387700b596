#include "render/ShaderComponent.h"

#include "render/ComponentShaderBase.h"

ShaderComponent::ShaderComponent(ComponentShaderBase* shaderIn) : shader(shaderIn) {}

void ShaderComponent::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	if (dirty) {
		configureUniforms(matrixStack, renderOptions, node);
		dirty = false;
	}
}

void ShaderComponent::makeDirty() {
	if (shader != nullptr) {
		shader->makeDirty();
	}
	dirty = true;
}

GLint ShaderComponent::uniformLocation(const std::string& name) const {
	// Program 0 (unloaded, or a failed link) has no uniforms; asking GL would only raise an error.
	if (shader == nullptr || !shader->hasProgram()) {
		return -1;
	}
	return glGetUniformLocation(static_cast<GLuint>(shader->programId), name.c_str());
}
