/*
 * Lays out its children during update when dirty, before NodeUI's own update runs.
 */
#include "ui/Layout.h"

Layout::Layout(BulletWorld* worldIn) : NodeUI(worldIn, false) {
	bgColor = glm::vec3(-1.0f, -1.0f, -1.0f);
	bgAlpha = 0.0f;
	renderDirty = true;
}

void Layout::update(Step* step) {
	if (layoutDirty) {
		layoutChildren();
	}
	NodeUI::update(step);
}
