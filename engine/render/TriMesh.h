#pragma once

#include "render/MeshInterface.h"

// A mesh drawn as triangles.
class TriMesh : public MeshInterface {
public:
	explicit TriMesh(bool autoRelease);
	// Six vertices a, b, c, c, d, a per group of four consecutive source vertices a, b, c, d,
	// indexed 0, 1, 2, ...; the source's indices are not read. Not auto-released.
	explicit TriMesh(MeshInterface* quads);
};
