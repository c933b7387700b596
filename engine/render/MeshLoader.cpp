#include "render/MeshLoader.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/TriMesh.h"

#include <tiny_obj_loader.h>

#include <map>
#include <sstream>
#include <tuple>

namespace {

// Thrown past the parser once its error is reported; loadMeshFromObj turns it into no meshes.
struct Unusable {};

// Reported as every error is: while errors raise, the program ends with it (and tears down);
// otherwise the file gives no meshes rather than half of them.
[[noreturn]] void fail(const std::string& message) {
	logError(message);
	throw Unusable{};
}

// The MTL files an OBJ file names, opened by name as written, under the same checks as the OBJ
// file itself. The materials go unused: one that cannot be read is only a warning, and a missing
// one stays the parser's own quiet one.
class CheckedMaterialReader : public tinyobj::MaterialReader {
public:
	bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
		std::map<std::string, int>* names, std::string* warnings, std::string* errors) override {
		std::string text;
		std::string problem;
		if (!readRegularFile(name, FileKind::Mesh, text, problem)) {
			if (filePresent(name)) {
				logWarning("Material file \"" + name + "\" not read: it " + problem + ".");
			}
			return false;
		}
		std::istringstream stream(text);
		tinyobj::LoadMtl(names, materials, &stream, warnings, errors);
		return true;
	}
};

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
		fail("OBJ file \"" + path + "\": the faces of shape \"" + shape.name + "\" do not match their corners");
	}
	for (const tinyobj::index_t& corner : shape.mesh.indices) {
		// -1 marks a normal or texture coordinate that the corner does not name.
		const bool bad = corner.vertex_index < 0 || corner.vertex_index >= positions
			|| corner.normal_index < -1 || corner.normal_index >= normals
			|| corner.texcoord_index < -1 || corner.texcoord_index >= texcoords;
		if (bad) {
			fail("OBJ file \"" + path + "\": a face of shape \"" + shape.name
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

// Read here, checked and bounded, rather than opened by the parser. Fails on a file it cannot
// read or use.
void parseObjFile(const std::string& path, tinyobj::attrib_t& attrib, std::vector<tinyobj::shape_t>& shapes) {
	std::string text;
	std::string problem;
	if (!readRegularFile(path, FileKind::Mesh, text, problem)) {
		fail("File \"" + path + "\" " + problem + ".");
	}
	std::istringstream stream(text);
	CheckedMaterialReader materialReader;
	std::vector<tinyobj::material_t> materials;
	std::string warnings;
	std::string errors;
	// Polygons are fanned here: the library's own triangulation reads positions before any
	// index could be checked.
	const bool parsed = tinyobj::LoadObj(&attrib, &shapes, &materials, &warnings, &errors, &stream, &materialReader, false);
	if (!errors.empty()) {
		// The parser ends its text with a line end of its own.
		fail(errors.substr(0, errors.find_last_not_of('\n') + 1));
	}
	if (!parsed) {
		fail("OBJ file \"" + path + "\" could not be parsed");
	}
	for (const tinyobj::shape_t& shape : shapes) {
		checkIndices(path, attrib, shape);
	}
}

TriMesh* buildMesh(const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape, bool autoRelease) {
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
	return mesh;
}

} // namespace

std::vector<TriMesh*> loadMeshFromObj(const std::string& path, bool autoRelease) {
	tinyobj::attrib_t attrib;
	std::vector<tinyobj::shape_t> shapes;
	try {
		parseObjFile(path, attrib, shapes);
	} catch (const Unusable&) {
		return {};
	}
	std::vector<TriMesh*> meshes;
	for (const tinyobj::shape_t& shape : shapes) {
		meshes.push_back(buildMesh(attrib, shape, autoRelease));
	}
	return meshes;
}
