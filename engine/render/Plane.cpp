#include "render/Plane.h"

#include "render/MeshFactory.h"
#include "render/QuadMesh.h"

Plane::Plane(float size, float x, float y, float z)
	// TODO(ui): the shared UI background shader once the UI nodes create it; until then a plane
	// starts without a shader.
	: MeshEntity(makePlaneMesh(true, size / 2.0f, size / 2.0f), nullptr, true) {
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
