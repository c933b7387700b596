/*
 * Stacks children vertically from the alignment origin. The contents height sums every child's
 * height including its padding and margin.
 */
#include "ui/VerticalLinearLayout.h"

VerticalLinearLayout::VerticalLinearLayout(BulletWorld* worldIn) : LinearLayout(worldIn) {}

float VerticalLinearLayout::getContentsHeight() {
	float total = 0.0f;
	for (NodeUI* child : uiChildren()) {
		total += child->getOuterHeight(true, true);
	}
	return total;
}

void VerticalLinearLayout::layoutChildren() {
	const glm::vec3 origin = getAlignmentOrigin();
	placeChildren(placeVertically(horizontalAlignment, verticalAlignment, {origin.x, origin.y}, getContentsHeight(),
		childOuterSizes()));
}
