#include "render/TriMesh.h"

TriMesh::TriMesh(bool autoReleaseIn) : MeshInterface(GL_TRIANGLES, autoReleaseIn) {}

TriMesh::TriMesh(MeshInterface* quads) : MeshInterface(GL_TRIANGLES, false) {
	// A trailing group of fewer than four vertices makes no quad and is left out.
	const size_t quadCount = quads->vertices.size() / 4;
	for (size_t quad = 0; quad < quadCount; ++quad) {
		const Vertex* corners = &quads->vertices[quad * 4];
		for (size_t corner : {0, 1, 2, 2, 3, 0}) {
			indices.push_back(static_cast<uint32_t>(vertices.size()));
			vertices.push_back(corners[corner]);
			dirty = true;
		}
	}
}
