// Where the linear layouts put their children, without a window.

#include "ui/LayoutPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Prints each point as (x, y) so a failed comparison shows what was placed.
std::string describe(const std::vector<glm::vec2>& points) {
	std::string text;
	for (const glm::vec2& p : points) {
		text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
	}
	return text;
}

} // namespace

// Each alignment picks none, half or all of its length: centre and centre of 100 x 40 gives (50,
// 20), right and top gives (100, 40).
TEST(LayoutPlacement, AlignmentOrigin) {
	struct Case {
		int32_t h, v;
		glm::vec2 expected;
	};
	const Case cases[] = {
		{HorizontalAlignment::LEFT, VerticalAlignment::BOTTOM, {0, 0}},
		{HorizontalAlignment::CENTER, VerticalAlignment::CENTER, {50, 20}},
		{HorizontalAlignment::RIGHT, VerticalAlignment::TOP, {100, 40}},
		{7, -1, {0, 0}},  // outside 0..2 behaves like 0
	};
	for (const Case& c : cases) {
		EXPECT_EQ(alignmentOrigin(c.h, c.v, 100.0f, 40.0f), c.expected) << c.h << " " << c.v;
	}
}

// Each case computes its origin and total here, so only the placement functions are under test.
TEST(LayoutPlacement, Table) {
	struct Case {
		const char* what;
		bool vertical;
		int32_t h, v;
		glm::vec2 contentSize;
		std::vector<glm::vec2> sizes;
		std::vector<glm::vec2> expected;
	};
	// In "vertical left/bottom" the stack starts at y 0: the second child, 30 high, sits at 0, and
	// the first, 10 high, on top of it at 30.
	const Case cases[] = {
		// The stack is 40 high, centred at 50: y starts at 30 and the first child ends on top.
		{"vertical centre/centre", true, HorizontalAlignment::CENTER, VerticalAlignment::CENTER, {100, 100},
			{{20, 10}, {40, 30}}, {{40, 60}, {30, 30}}},
		{"vertical left/bottom", true, HorizontalAlignment::LEFT, VerticalAlignment::BOTTOM, {100, 100},
			{{20, 10}, {40, 30}}, {{0, 30}, {0, 0}}},
		{"vertical right/top", true, HorizontalAlignment::RIGHT, VerticalAlignment::TOP, {100, 100},
			{{20, 10}, {40, 30}}, {{80, 90}, {60, 60}}},
		{"vertical, alignments out of range", true, 5, 9, {100, 100}, {{20, 10}}, {{0, 0}}},
		{"horizontal left/bottom", false, HorizontalAlignment::LEFT, VerticalAlignment::BOTTOM, {100, 50},
			{{30, 10}, {20, 5}}, {{0, 0}, {30, 0}}},
		// x starts at 100 - 50; each child hangs from the top.
		{"horizontal right/top", false, HorizontalAlignment::RIGHT, VerticalAlignment::TOP, {100, 50},
			{{30, 10}, {20, 5}}, {{50, 40}, {80, 45}}},
		{"horizontal centre/centre", false, HorizontalAlignment::CENTER, VerticalAlignment::CENTER, {100, 50},
			{{30, 10}, {20, 5}}, {{25, 20}, {55, 22.5f}}},
		{"empty vertical", true, HorizontalAlignment::CENTER, VerticalAlignment::CENTER, {100, 100}, {}, {}},
		{"empty horizontal", false, HorizontalAlignment::RIGHT, VerticalAlignment::TOP, {100, 100}, {}, {}},
	};
	// In "horizontal centre/centre" x starts at 50 - 50 / 2 = 25, and each child is centred on y
	// 25: 25 - 10 / 2 = 20 and 25 - 5 / 2 = 22.5.
	for (const Case& c : cases) {
		// The origin depends only on the alignment and the content size, not on the children.
		const glm::vec2 origin = alignmentOrigin(c.h, c.v, c.contentSize.x, c.contentSize.y);
		float total = 0.0f;
		for (const glm::vec2& size : c.sizes) {
			// The total runs along the stacking axis: heights for a vertical layout, widths for a
			// horizontal one, for example 10 + 30 = 40 in the first case.
			total += c.vertical ? size.y : size.x;
		}
		const std::vector<glm::vec2> placed = c.vertical ? placeVertically(c.h, c.v, origin, total, c.sizes)
		                                                 : placeHorizontally(c.h, c.v, origin, total, c.sizes);
		// The vectors are compared element by element with exact float equality, so the expected
		// coordinates are exact values such as 22.5.
		EXPECT_EQ(placed, c.expected) << c.what << ": got " << describe(placed);
	}
}
