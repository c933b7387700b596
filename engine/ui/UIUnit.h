#pragma once

#include "core/Node.h"

#include <cstdint>
#include <functional>

// One box-model length: pixels, a ratio of another unit's value, or automatic (from contents).
class UIUnit : public Node {
public:
	static constexpr int32_t PIXELS = 0;
	static constexpr int32_t RATIO = 1;
	static constexpr int32_t AUTO = 2;

	// What a ratio multiplies; not owned.
	UIUnit* reference = nullptr;
	float pixels = 0.0f;
	float ratio = 1.0f;
	// The pixels last computed for RATIO or AUTO.
	float resolved = 0.0f;
	int32_t type = PIXELS;

	UIUnit() = default;

	// `pixels` for PIXELS, `resolved` otherwise.
	float getValue() const;
	// ratio x the reference's value; a ratio of nothing is 0.
	float ratioOfReference() const;
};

// Sets a margin or padding from one number: below 0 automatic (keeping the last resolved value),
// up to FLT_EPSILON 0 pixels, up to 1.00001 a ratio of the unit `ratioReference` finds (asked
// only then), above that pixels.
void setBoxValue(UIUnit* unit, float value, const std::function<UIUnit*()>& ratioReference);

// Resolves one axis of a box: the four edge units (margin, padding, padding, margin in that
// order) when they are ratios, then the length. A ratio length with boxSizing 1 is an outer
// length: the edges are taken off it. An automatic length takes `contentsLength`.
void resolveBoxAxis(UIUnit* marginStart, UIUnit* paddingStart, UIUnit* paddingEnd, UIUnit* marginEnd,
	UIUnit* length, int32_t boxSizing, const std::function<float()>& contentsLength);

// The content length for a pixel length: with boxSizing 1 the pixels cover the edges too.
float contentPixels(float pixels, int32_t boxSizing, float edges);

// A length with its paddings and margins, each when asked.
float outerLength(float length, float paddingStart, float paddingEnd, float marginStart, float marginEnd,
	bool withPadding, bool withMargin);
