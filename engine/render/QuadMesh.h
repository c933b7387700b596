#pragma once

#include "render/MeshInterface.h"

// A mesh drawn as quads (the compatibility context keeps GL_QUADS).
class QuadMesh : public MeshInterface {
public:
	explicit QuadMesh(bool autoRelease);
};
