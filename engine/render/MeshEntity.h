#pragma once

#include "core/Entity.h"
#include "render/NodeShadable.h"

class MeshInterface;

// An entity that draws one mesh with its shader, or with the frame's override shader when the
// render options carry one. The mesh hangs under a Transform of its own inside childTransform,
// so further children of the entity go beside it.
class MeshEntity : public NodeShadable, public Entity {
public:
	// Holds one reference; never null.
	MeshInterface* mesh;

	// Throws FernException("shader not compiled; cannot setShader") for an uncompiled shader,
	// before the mesh is touched.
	MeshEntity(MeshInterface* mesh, Shader* shader = nullptr, bool load = true);

	// Null drops the held shader. An uncompiled shader is refused with FernException
	// "shader not compiled; cannot setShader" and nothing changes. With `load`, an unloaded
	// entity is loaded (mesh, shader, attribute binding); a loaded one only swaps the pointer.
	virtual void setShader(Shader* shader, bool load);

	// Restores the render options' shader; GL state as the mesh's draw leaves it (see GLState.h).
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;
};
