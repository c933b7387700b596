#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

// Alignments of a linear layout (plain int32 values, set directly by users). y grows upwards,
// so BOTTOM is 0.
namespace HorizontalAlignment {
constexpr int32_t LEFT = 0;
constexpr int32_t CENTER = 1;
constexpr int32_t RIGHT = 2;
} // namespace HorizontalAlignment

namespace VerticalAlignment {
constexpr int32_t BOTTOM = 0;
constexpr int32_t CENTER = 1;
constexpr int32_t TOP = 2;
} // namespace VerticalAlignment

// The point of the content box the alignments refer to: 0, half or all of the content width
// and height; an alignment outside 0..2 counts as 0.
glm::vec2 alignmentOrigin(int32_t horizontalAlignment, int32_t verticalAlignment, float width, float height);

// Where a vertical layout puts its children, given their outer sizes in contents order and the
// stack's height (the layout's contents height): the first on top, each aligned across by
// `horizontalAlignment`, the stack by `verticalAlignment`.
std::vector<glm::vec2> placeVertically(int32_t horizontalAlignment, int32_t verticalAlignment, glm::vec2 origin,
	float stackHeight, const std::vector<glm::vec2>& outerSizes);

// Where a horizontal layout puts its children, given the row's width (the layout's contents
// width): the first leftmost, the row aligned by `horizontalAlignment`, each child vertically by
// `verticalAlignment`.
std::vector<glm::vec2> placeHorizontally(int32_t horizontalAlignment, int32_t verticalAlignment, glm::vec2 origin,
	float rowWidth, const std::vector<glm::vec2>& outerSizes);
