/*
 * Resolves box-model lengths. getValue reads `pixels` for pixel units and the last resolved number
 * otherwise, and a ratio multiplies its reference's current value. setBoxValue turns one number
 * into a unit type. resolveBoxAxis resolves ratio edges before the length, because an outer ratio
 * length subtracts them.
 */
#include "ui/UIUnit.h"

#include <cfloat>

float UIUnit::getValue() const {
	return type == PIXELS ? pixels : resolved;
}

float UIUnit::ratioOfReference() const {
	// A ratio set on a node with no ancestor has nothing to refer to.
	return reference != nullptr ? ratio * reference->getValue() : 0.0f;
}

void setBoxValue(UIUnit* unit, float value, const std::function<UIUnit*()>& ratioReference) {
	// Example values: -1 is automatic, 0 is 0 px, 0.5 is half of the reference, 1.0 is the whole
	// reference (not 1 px), and 2 is 2 px.
	if (value < 0.0f) {
		unit->type = UIUnit::AUTO;
	} else if (value <= FLT_EPSILON) {
		unit->type = UIUnit::PIXELS;
		unit->pixels = 0.0f;
	} else if (value <= 1.00001f) {
		unit->type = UIUnit::RATIO;
		unit->ratio = value;
		unit->reference = ratioReference();
	} else {
		unit->type = UIUnit::PIXELS;
		unit->pixels = value;
	}
}

void resolveBoxAxis(UIUnit* marginStart, UIUnit* paddingStart, UIUnit* paddingEnd, UIUnit* marginEnd,
	UIUnit* length, int32_t boxSizing, const std::function<float()>& contentsLength) {
	// The edges come first because the length's resolution below reads their values.
	for (UIUnit* edge : {marginStart, paddingStart, paddingEnd, marginEnd}) {
		if (edge->type == UIUnit::RATIO) {
			edge->resolved = edge->ratioOfReference();
		}
	}
	if (length->type == UIUnit::RATIO) {
		length->resolved = length->ratioOfReference();
		if (boxSizing == 1) {
			// Example: reference 200 and ratio 0.5 give 100. Paddings of 5 and margins of 10 leave
			// 70.
			length->resolved -= paddingStart->getValue() + marginStart->getValue() + paddingEnd->getValue() +
				marginEnd->getValue();
		}
	} else if (length->type == UIUnit::AUTO) {
		length->resolved = contentsLength();
	}
}

float contentPixels(float pixels, int32_t boxSizing, float edges) {
	// With boxSizing 1, 100 px and 30 px of edges leave 70 px of content.
	return boxSizing == 1 ? pixels - edges : pixels;
}

float outerLength(float length, float paddingStart, float paddingEnd, float marginStart, float marginEnd,
	bool withPadding, bool withMargin) {
	float result = length;
	if (withPadding) {
		result += paddingStart + paddingEnd;
	}
	if (withMargin) {
		result += marginStart + marginEnd;
	}
	return result;
}
