// OBJ meshes: our tinyobjloader adapter, its index checks and the fan triangulation.
#include "FuzzSupport.h"

#include "core/Log.h"
#include "render/MeshLoader.h"
#include "render/TriMesh.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	openHiddenGLContext();
	// As in the program: a file it cannot use raises its error.
	throwOnError = true;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".obj");
	try {
		for (TriMesh* mesh : loadMeshFromObj(path, false)) {
			delete mesh;
		}
	} catch (const FernException&) {
	}
	return 0;
}
