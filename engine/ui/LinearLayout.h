#pragma once

#include "ui/LayoutPlacement.h"
#include "ui/Layout.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

// A layout aligned on both axes (HorizontalAlignment and VerticalAlignment values, set directly)
// that sizes itself from its contents until a sizing setter says otherwise.
class LinearLayout : public Layout {
public:
	int32_t horizontalAlignment = HorizontalAlignment::LEFT;
	int32_t verticalAlignment = VerticalAlignment::BOTTOM;

	explicit LinearLayout(BulletWorld* world);

	// The point of the content box (not the outer box) the alignments refer to.
	glm::vec3 getAlignmentOrigin();

protected:
	// The children's outer sizes, margins and paddings included, in contents order.
	std::vector<glm::vec2> childOuterSizes();
	// Moves each child's wrapper to its position, in contents order.
	void placeChildren(const std::vector<glm::vec2>& positions);
};
