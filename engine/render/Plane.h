#pragma once

#include "render/MeshEntity.h"

// A square plane mesh entity for UI backgrounds and textured quads. The point (x, y, z), given
// relative to the square's centre, becomes the entity's local origin.
class Plane : public MeshEntity {
public:
	Plane(float size, float x, float y, float z);

	virtual const char* typeName() const;
};
