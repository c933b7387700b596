#pragma once

#include "render/Shader.h"

#include <functional>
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

// Appends components to a shader being built (they take the shader in their constructors).
using ComponentAdder = std::function<void(ComponentShaderBase*)>;

// The shader most drawables are drawn with: the MVP component, `beforeTexture`'s components, a
// texture component that discards fragments whose alpha is at most `alphaDiscardThreshold`
// (negative: none), then `afterTexture`'s. Its texts are generated but nothing is loaded; it
// carries `name` and holds one reference for its builder, who releases it.
ComponentShaderBase* makeTexturedShader(const std::string& name, float alphaDiscardThreshold = -1.0f,
	const ComponentAdder& beforeTexture = {}, const ComponentAdder& afterTexture = {});
