/*
 * Builds the meshes of a mesh entry at construction: every shape of the OBJ file, or a cube when
 * the entry names no file or no shape has an index. The asset owns the meshes. Load and unload
 * pass to each mesh only when the loaded flag changes.
 */
#include "content/AssetMesh.h"

#include "core/Log.h"
#include "render/MeshFactory.h"
#include "render/MeshLoader.h"
#include "render/QuadMesh.h"
#include "render/TriMesh.h"

namespace {

// No placeholder file: the stand-in is built.
const AssetSource SOURCE{"NO_MESH", "assets/meshes/", "", "Loaded mesh without a src: Cube substitution in effect."};

} // namespace

AssetMesh::AssetMesh(const Json::Value& json, Scenario* scenarioIn) : Asset(json, scenarioIn) {
	const std::string path = resolveAssetSource(json, SOURCE);
	// Only a missing "src" gives an empty path, because this type's placeholder is empty. Any
	// written "src" is prefixed with the folder.
	if (path.empty()) {
		addCube();
		return;
	}
	meshes = loadMeshFromObj(path, false);
	bool anyFace = false;
	for (TriMesh* mesh : meshes) {
		anyFace = anyFace || !mesh->indices.empty();
	}
	// Callers draw the first mesh: a file without faces would give them nothing (or nothing
	// at all to take).
	if (!anyFace) {
		for (TriMesh* mesh : meshes) {
			delete mesh;
		}
		meshes.clear();
		logWarning("Mesh \"" + path + "\" has no faces: Cube substitution in effect.");
		addCube();
	}
}

void AssetMesh::addCube() {
	// The quad cube is only a step: it is converted to triangles and then freed.
	QuadMesh* cube = makeCubeMesh(0.5f);
	meshes.push_back(new TriMesh(cube));
	delete cube;
}

AssetMesh::~AssetMesh() {
	while (!meshes.empty()) {
		delete meshes.back();
		meshes.pop_back();
	}
}

Asset* AssetMesh::create(Json::Value json, Scenario* scenario) {
	return new AssetMesh(json, scenario);
}

void AssetMesh::load() {
	if (!loaded) {
		for (TriMesh* mesh : meshes) {
			mesh->load();
		}
	}
	NodeLoadable::load();
}

void AssetMesh::unload() {
	if (loaded) {
		for (TriMesh* mesh : meshes) {
			mesh->unload();
		}
	}
	NodeLoadable::unload();
}
