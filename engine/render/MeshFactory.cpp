/*
 * Builds ready-made white quad meshes: a cube from six faces of four corners each, and a single
 * plane. Both mark the mesh dirty so its lists are uploaded at the next load or draw.
 */
#include "render/MeshFactory.h"

#include "render/QuadMesh.h"

#include <glm/vec3.hpp>

QuadMesh* makeCubeMesh(float s) {
	struct Face {
		glm::vec3 normal;
		glm::vec3 corners[4];
	};
	// Each face lists its corners in one winding, so the same texture-coordinate table fits every
	// face.
	const Face faces[6] = {
		{{0, 1, 0}, {{-s, s, s}, {-s, s, -s}, {s, s, -s}, {s, s, s}}},
		{{0, -1, 0}, {{-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, -s, -s}}},
		{{0, 0, 1}, {{-s, s, s}, {s, s, s}, {s, -s, s}, {-s, -s, s}}},
		{{0, 0, -1}, {{s, s, -s}, {-s, s, -s}, {-s, -s, -s}, {s, -s, -s}}},
		{{-1, 0, 0}, {{-s, s, -s}, {-s, s, s}, {-s, -s, s}, {-s, -s, -s}}},
		{{1, 0, 0}, {{s, s, s}, {s, s, -s}, {s, -s, -s}, {s, -s, s}}},
	};
	const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

	QuadMesh* mesh = new QuadMesh(true);
	for (const Face& face : faces) {
		for (int i = 0; i < 4; ++i) {
			const glm::vec3& p = face.corners[i];
			// The index equals the vertex count before the push, so the indices run 0 to 23 in
			// step with the vertices.
			mesh->indices.push_back(static_cast<uint32_t>(mesh->vertices.size()));
			mesh->vertices.emplace_back(p.x, p.y, p.z, 1.0f, 1.0f, 1.0f, 1.0f, face.normal.x, face.normal.y,
				face.normal.z, uvs[i][0], uvs[i][1]);
			mesh->dirty = true;
		}
	}
	return mesh;
}

QuadMesh* makePlaneMesh(bool autoRelease, float w, float h) {
	QuadMesh* mesh = new QuadMesh(autoRelease);
	// Corners run top-left, top-right, bottom-right, bottom-left; texture coordinates go (0, 0),
	// (1, 0), (1, 1), (0, 1), so v = 0 lies along the top edge.
	mesh->vertices = {
		Vertex(-w, h, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0),
		Vertex(w, h, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0),
		Vertex(w, -h, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1),
		Vertex(-w, -h, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1),
	};
	mesh->indices = {0, 1, 2, 3};
	mesh->dirty = true;
	return mesh;
}
