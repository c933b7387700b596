#pragma once

#include "render/Shader.h"

#include <string>
#include <vector>

class GeometryComponent;
class ShaderComponent;

// A shader whose GLSL is generated from a fixed frame and an ordered list of components.
// Builders append to `components`, call compileShader, then load.
class ComponentShaderBase : public Shader {
public:
	// The scene's lights must be uploaded to this program at the next draw.
	bool lightsDirty = true;
	GeometryComponent* geometryComponent = nullptr;
	// In text order; owned.
	std::vector<ShaderComponent*> components;

	ComponentShaderBase();
	~ComponentShaderBase() override;

	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
	void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;

	void load() override;
	void unload() override;

	std::string buildVertexShader();
	std::string buildFragmentShader();
	// Writes the generated texts into the shader (no GL work).
	void compileShader();
};
