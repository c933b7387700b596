/*
 * Sums the children's full outer widths as the contents width and passes that row width, the
 * alignment origin and the child sizes to placeHorizontally.
 */
#include "ui/HorizontalLinearLayout.h"

HorizontalLinearLayout::HorizontalLinearLayout(BulletWorld* worldIn) : LinearLayout(worldIn) {}

float HorizontalLinearLayout::getContentsWidth() {
	float total = 0.0f;
	for (NodeUI* child : uiChildren()) {
		total += child->getOuterWidth(true, true);
	}
	return total;
}

void HorizontalLinearLayout::layoutChildren() {
	const glm::vec3 origin = getAlignmentOrigin();
	placeChildren(placeHorizontally(horizontalAlignment, verticalAlignment, {origin.x, origin.y}, getContentsWidth(),
		childOuterSizes()));
}
