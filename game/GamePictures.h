#pragma once

#include <string>

class NodeUI;
class UILayer;

// A UI box showing one catalogue picture (none for an empty id) with hard pixels; it takes no
// mouse events.
NodeUI* makePicture(UILayer* layer, const std::string& textureId);
// A picture added over the whole layer.
NodeUI* addLayerPicture(UILayer* layer, const std::string& textureId);
// A picture as a centred square as high as the layer, in a layout that fills the layer.
NodeUI* addCentredPicture(UILayer* layer, const std::string& textureId);
// Shows another catalogue picture in place of whatever the box showed.
void showPicture(NodeUI* picture, const std::string& textureId);
