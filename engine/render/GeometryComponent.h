#pragma once

#include <string>

class MatrixStack;
class NodeRenderable;
class RenderOptions;

// Optional contributor of a geometry stage to a generated shader. It must take the vertex outputs
// with the "Geo" suffix and hand the fragment stage the plain names. Not owned by the shader.
class GeometryComponent {
public:
	virtual ~GeometryComponent() = default;

	// The whole geometry-stage text.
	virtual std::string geometryShader() = 0;
	// Added after the vertex outputs, before the components' declarations.
	virtual std::string vertexDeclarations() = 0;
	// Added at the end of the vertex main.
	virtual std::string vertexBody() = 0;
	virtual void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) = 0;
};
