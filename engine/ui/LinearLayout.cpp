/*
 * Sizes itself from its contents from the start, and gives subclasses the alignment origin, the
 * children's outer sizes and a way to move each child's wrapper to a computed position.
 */
#include "ui/LinearLayout.h"

#include "core/Transform.h"

LinearLayout::LinearLayout(BulletWorld* worldIn) : Layout(worldIn) {
	width.type = UIUnit::AUTO;
	// Takes the contents size as it stands at construction.
	width.resolved = getContentsWidth();
	resolveHorizontal();
	height.type = UIUnit::AUTO;
	height.resolved = getContentsHeight();
	resolveVertical();
}

glm::vec3 LinearLayout::getAlignmentOrigin() {
	const glm::vec2 origin = alignmentOrigin(horizontalAlignment, verticalAlignment, getWidth(), getHeight());
	return {origin.x, origin.y, 0.0f};
}

std::vector<glm::vec2> LinearLayout::childOuterSizes() {
	std::vector<glm::vec2> sizes;
	for (NodeUI* child : uiChildren()) {
		sizes.emplace_back(child->getOuterWidth(true, true), child->getOuterHeight(true, true));
	}
	return sizes;
}

void LinearLayout::placeChildren(const std::vector<glm::vec2>& positions) {
	const std::vector<NodeUI*> children = uiChildren();
	// Stops at the shorter list, so extra positions or extra children are ignored.
	for (size_t i = 0; i < children.size() && i < positions.size(); ++i) {
		// The wrapper is moved, not the child itself, and the position is absolute rather than
		// relative.
		children[i]->primaryParent()->translate(positions[i].x, positions[i].y, 0.0f, false);
	}
}
