#include "GamePictures.h"

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "ui/NodeUI.h"
#include "ui/UILayer.h"

NodeUI* makePicture(UILayer* layer, const std::string& textureId) {
	auto* picture = new NodeUI(layer->world, false);
	MeshInterface* mesh = picture->background->mesh;
	if (!textureId.empty()) {
		mesh->addTexture(Scenario::lookupTexture(textureId)->texture);
	}
	mesh->minFilter = GL_NEAREST;
	mesh->magFilter = GL_NEAREST;
	return picture;
}

void showPicture(NodeUI* picture, const std::string& textureId) {
	MeshInterface* mesh = picture->background->mesh;
	mesh->clearTextures();
	mesh->addTexture(Scenario::lookupTexture(textureId)->texture);
}
