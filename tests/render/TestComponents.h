#pragma once

#include "core/RenderOptions.h"
#include "render/ShaderComponent.h"

#include <GL/glew.h>

#include <string>
#include <vector>

class NodeRenderable;
class Shader;

// A component that adds no text and records each upload: the drawn node, the program current at
// that moment and the shader the render options named.
class RecordingComponent : public ShaderComponent {
public:
	struct Upload {
		NodeRenderable* node;
		GLint currentProgram;
		Shader* optionsShader;
	};
	std::vector<Upload> uploads;
	// When set, the destructor appends `id` here.
	std::vector<int>* destructionLog = nullptr;
	int id = 0;

	explicit RecordingComponent(ComponentShaderBase* shader) : ShaderComponent(shader) {}
	~RecordingComponent() override {
		if (destructionLog != nullptr) {
			destructionLog->push_back(id);
		}
	}

	std::string vertexDeclarations() override { return ""; }
	std::string fragmentDeclarations() override { return ""; }
	std::string vertexBody() override { return ""; }
	std::string fragmentBody() override { return ""; }
	std::string outputColorModifier() override { return ""; }
	void configureUniforms(MatrixStack*, RenderOptions* options, NodeRenderable* node) override {
		GLint program = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &program);
		uploads.push_back({node, program, options != nullptr ? options->shader : nullptr});
	}
};

// Keeps the model, view and projection uniforms alive in the program (a driver drops uniforms that
// nothing reads), so that their uploads can be read back.
class MatrixReader : public RecordingComponent {
public:
	explicit MatrixReader(ComponentShaderBase* shader) : RecordingComponent(shader) {}
	std::string vertexBody() override {
		return "\tgl_PointSize = modelMat[3][0] + viewMat[0][0] + projectionMat[0][0];\n";
	}
};
