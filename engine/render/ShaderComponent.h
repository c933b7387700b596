#pragma once

#include "core/NodeLoadable.h"

#include <GL/glew.h>
#include <string>

class ComponentShaderBase;
class MatrixStack;
class NodeRenderable;
class RenderOptions;

// One contributor to a generated shader: GLSL pieces for both stages and the uploads of its own
// uniforms. Owned by the shader whose `components` list holds it.
class ShaderComponent : public NodeLoadable {
public:
	ComponentShaderBase* shader;
	// The uniforms must be uploaded at the next clean.
	bool dirty = true;

	explicit ShaderComponent(ComponentShaderBase* shader);

	// Text placed before the vertex main.
	virtual std::string vertexDeclarations() = 0;
	// Text placed before the fragment main.
	virtual std::string fragmentDeclarations() = 0;
	// Text placed inside the vertex main.
	virtual std::string vertexBody() = 0;
	// Text placed inside the fragment main, before the output colour is set.
	virtual std::string fragmentBody() = 0;
	// Text placed inside the fragment main, after the output colour is set.
	virtual std::string outputColorModifier() = 0;
	// Uploads this component's uniforms for the draw of `node` (null in the per-frame refresh).
	virtual void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) = 0;
	// Uploads when dirty.
	virtual void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node);

	// Call after changing a value (tint, alpha, text colour) so that it reaches the program.
	void makeDirty();

protected:
	// The location of a uniform in the shader's program; -1 while there is no linked program.
	GLint uniformLocation(const std::string& name) const;
};
