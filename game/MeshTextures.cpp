/*
 * Adds a texture to a mesh only when the mesh's list lacks it.
 */
#include "MeshTextures.h"

#include "render/MeshInterface.h"

#include <algorithm>

void addTextureOnce(MeshInterface* mesh, Texture* texture) {
	if (std::find(mesh->textures.begin(), mesh->textures.end(), texture) == mesh->textures.end()) {
		mesh->addTexture(texture);
	}
}
