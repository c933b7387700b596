#include "render/MeshLoader.h"

#include "core/FileUtils.h"
#include "render/TriMesh.h"

#include <tiny_obj_loader.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <tuple>

namespace {

[[noreturn]] void failParse(const std::string& message) {
	std::cerr << message << std::endl;
	std::exit(1);
}

// tinyobjloader only warns about indices past its arrays; every corner is checked here before
// any of them is read, so no mesh is built from a file that would overrun them.
void checkIndices(const std::string& path, const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape) {
	const int positions = static_cast<int>(attrib.vertices.size() / 3);
	const int normals = static_cast<int>(attrib.normals.size() / 3);
	const int texcoords = static_cast<int>(attrib.texcoords.size() / 2);
	size_t corners = 0;
	for (unsigned char count : shape.mesh.num_face_vertices) {
		corners += count;
	}
	if (corners != shape.mesh.indices.size()) {
		failParse("OBJ file \"" + path + "\": the faces of shape \"" + shape.name + "\" do not match their corners");
	}
	for (const tinyobj::index_t& corner : shape.mesh.indices) {
		// -1 marks a normal or texture coordinate that the corner does not name.
		const bool bad = corner.vertex_index < 0 || corner.vertex_index >= positions
			|| corner.normal_index < -1 || corner.normal_index >= normals
			|| corner.texcoord_index < -1 || corner.texcoord_index >= texcoords;
		if (bad) {
			failParse("OBJ file \"" + path + "\": a face of shape \"" + shape.name
				+ "\" refers to a vertex, normal or texture coordinate that does not exist");
		}
	}
}

Vertex makeVertex(const tinyobj::attrib_t& attrib, const tinyobj::index_t& corner) {
	const size_t p = static_cast<size_t>(corner.vertex_index) * 3;
	Vertex vertex(attrib.vertices[p], attrib.vertices[p + 1], attrib.vertices[p + 2]);
	if (corner.normal_index >= 0) {
		const size_t n = static_cast<size_t>(corner.normal_index) * 3;
		vertex.nx = attrib.normals[n];
		vertex.ny = attrib.normals[n + 1];
		vertex.nz = attrib.normals[n + 2];
	}
	if (corner.texcoord_index >= 0) {
		const size_t t = static_cast<size_t>(corner.texcoord_index) * 2;
		vertex.u = attrib.texcoords[t];
		vertex.v = 1.0f - attrib.texcoords[t + 1];
	}
	return vertex;
}

} // namespace

std::vector<TriMesh*> loadMeshFromObj(const std::string& path, bool autoRelease) {
	// Only for its report: a file that cannot be opened is named there.
	readWholeFile(path);

	tinyobj::attrib_t attrib;
	std::vector<tinyobj::shape_t> shapes;
	std::vector<tinyobj::material_t> materials;
	std::string warnings;
	std::string errors;
	// Polygons are fanned here: the library's own triangulation reads positions before any
	// index could be checked.
	const bool parsed = tinyobj::LoadObj(&attrib, &shapes, &materials, &warnings, &errors, path.c_str(), nullptr, false);
	if (!errors.empty()) {
		failParse(errors);
	}
	if (!parsed) {
		failParse("OBJ file \"" + path + "\" could not be parsed");
	}
	for (const tinyobj::shape_t& shape : shapes) {
		checkIndices(path, attrib, shape);
	}

	std::vector<TriMesh*> meshes;
	for (const tinyobj::shape_t& shape : shapes) {
		TriMesh* mesh = new TriMesh(autoRelease);
		mesh->name = shape.name;
		std::map<std::tuple<int, int, int>, uint32_t> known;
		auto addCorner = [&](const tinyobj::index_t& corner) {
			const auto key = std::make_tuple(corner.vertex_index, corner.normal_index, corner.texcoord_index);
			auto found = known.find(key);
			if (found == known.end()) {
				found = known.emplace(key, static_cast<uint32_t>(mesh->vertices.size())).first;
				mesh->vertices.push_back(makeVertex(attrib, corner));
			}
			mesh->indices.push_back(found->second);
		};
		size_t first = 0;
		for (unsigned char count : shape.mesh.num_face_vertices) {
			// A fan around the face's first corner; the library drops faces of fewer than three.
			for (size_t k = 1; k + 1 < count; ++k) {
				addCorner(shape.mesh.indices[first]);
				addCorner(shape.mesh.indices[first + k]);
				addCorner(shape.mesh.indices[first + k + 1]);
			}
			first += count;
		}
		mesh->dirty = true;
		meshes.push_back(mesh);
	}
	return meshes;
}
