#pragma once

#include "render/MeshInterface.h"
#include "render/NodeShadable.h"

#include <GL/glew.h>

class Shader;

// A quad covering clip space exactly, drawing one texture (usually a framebuffer's colour
// channel) through its shader, with texture row v = 0 at the bottom of the viewport. Its owner
// draws it directly, not through the scene graph.
class RenderSurface : public MeshInterface, public NodeShadable {
public:
	// Holds one reference on the shader, given back by the destructor.
	explicit RenderSurface(Shader* shader, bool autoRelease = true);
	~RenderSurface() override;

	// Loads the shader too and binds the quad's attributes to it.
	void load() override;
	// Unloads the shader too.
	void unload() override;

	// Draws `textureId` from unit 0 over the whole viewport with depth test and blending off.
	// Restores the depth test and the vertex array binding; leaves blending on, its program
	// current and `textureId` bound to unit 0 (see GLState.h). Draws nothing without a linked program.
	void render(GLuint textureId);
	using MeshInterface::render;
};
