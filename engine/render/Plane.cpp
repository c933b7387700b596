#include "render/Plane.h"

#include "render/ComponentShaderBase.h"
#include "render/MeshFactory.h"
#include "render/QuadMesh.h"
#include "ui/NodeUI.h"

Plane::Plane(float size, float x, float y, float z)
	// The shared UI background shader; until the first UI node makes it, a plane starts without one.
	: MeshEntity(makePlaneMesh(true, size / 2.0f, size / 2.0f), NodeUI::bgShader, true) {
	for (Vertex& vertex : mesh->vertices) {
		vertex.x -= x;
		vertex.y -= y;
		vertex.z -= z;
	}
	mesh->dirty = true;
}

const char* Plane::typeName() const {
	return "Plane";
}
