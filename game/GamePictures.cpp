/*
 * Builds textured UI boxes from catalogue pictures: makePicture makes an unplaced box, the two add
 * functions size it and attach it to a layer, and showPicture swaps the picture in an existing
 * box.
 */
#include "GamePictures.h"

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "ui/NodeUI.h"
#include "ui/UILayer.h"
#include "ui/VerticalLinearLayout.h"

NodeUI* makePicture(UILayer* layer, const std::string& textureId) {
	auto* picture = new NodeUI(layer->world, false);
	MeshInterface* mesh = picture->background->mesh;
	// An empty id leaves the box blank until showPicture gives it a picture.
	if (!textureId.empty()) {
		mesh->addTexture(Scenario::lookupTexture(textureId)->texture);
	}
	mesh->minFilter = GL_NEAREST;
	mesh->magFilter = GL_NEAREST;
	return picture;
}

NodeUI* addLayerPicture(UILayer* layer, const std::string& textureId) {
	NodeUI* picture = makePicture(layer, textureId);
	layer->addChild(picture, true);
	picture->setRationalWidth(1.0f, layer);
	picture->setRationalHeight(1.0f, layer);
	return picture;
}

NodeUI* addCentredPicture(UILayer* layer, const std::string& textureId) {
	auto* layout = new VerticalLinearLayout(layer->world);
	layer->addChild(layout, true);
	layout->setRationalHeight(1.0f, layer);
	layout->setRationalWidth(1.0f, layer);
	layout->horizontalAlignment = HorizontalAlignment::CENTER;
	layout->verticalAlignment = VerticalAlignment::CENTER;
	NodeUI* picture = makePicture(layer, textureId);
	layout->addChild(picture, true);
	picture->setRationalHeight(1.0f, layout);
	// Width follows the height, so the box stays square in a non-square layer.
	picture->setSquareWidth(1.0f);
	return picture;
}

void showPicture(NodeUI* picture, const std::string& textureId) {
	MeshInterface* mesh = picture->background->mesh;
	// Cleared first so the new picture replaces the old one rather than joining it.
	mesh->clearTextures();
	mesh->addTexture(Scenario::lookupTexture(textureId)->texture);
}
