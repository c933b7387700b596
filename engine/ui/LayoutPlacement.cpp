/*
 * Turns alignment codes into offsets and works out child positions for linear layouts. The origin
 * sits at 0, half or all of the content box, and each stack, row or child is pulled back by the
 * same fraction of its own length, so it lines up on that point.
 */
#include "ui/LayoutPlacement.h"

namespace {

// 0, half or all of `length` for alignment 0, 1 or 2; anything else is 0.
float alignedOffset(int32_t alignment, float length) {
	switch (alignment) {
	case 1:
		return length * 0.5f;
	case 2:
		return length;
	default:
		return 0.0f;
	}
}

} // namespace

glm::vec2 alignmentOrigin(int32_t horizontalAlignment, int32_t verticalAlignment, float width, float height) {
	return {alignedOffset(horizontalAlignment, width), alignedOffset(verticalAlignment, height)};
}

std::vector<glm::vec2> placeVertically(int32_t horizontalAlignment, int32_t verticalAlignment, glm::vec2 origin,
	float stackHeight, const std::vector<glm::vec2>& outerSizes) {
	// Example: height 100, stack 60, CENTER: the origin is 50, the stack starts at 50 - 30 = 20
	// and ends at 80, centred.
	float y = origin.y - alignedOffset(verticalAlignment, stackHeight);
	std::vector<glm::vec2> positions(outerSizes.size());
	// Bottom up from the last child, so the first one ends on top.
	for (size_t i = outerSizes.size(); i-- > 0;) {
		positions[i] = {origin.x - alignedOffset(horizontalAlignment, outerSizes[i].x), y};
		y += outerSizes[i].y;
	}
	return positions;
}

std::vector<glm::vec2> placeHorizontally(int32_t horizontalAlignment, int32_t verticalAlignment, glm::vec2 origin,
	float rowWidth, const std::vector<glm::vec2>& outerSizes) {
	// The row is aligned as one block: with width 100, row 60 and RIGHT, the origin is 100 and the
	// row starts at 40.
	float x = origin.x - alignedOffset(horizontalAlignment, rowWidth);
	std::vector<glm::vec2> positions(outerSizes.size());
	for (size_t i = 0; i < outerSizes.size(); ++i) {
		// Each child is aligned alone: with origin.y 50, CENTER and a child 20 tall, it starts at
		// 40.
		positions[i] = {x, origin.y - alignedOffset(verticalAlignment, outerSizes[i].y)};
		x += outerSizes[i].x;
	}
	return positions;
}
