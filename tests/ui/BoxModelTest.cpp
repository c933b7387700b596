// The box model's arithmetic, without a window: how one number becomes a margin or padding,
// how an axis resolves with either box sizing, and outer lengths.

#include "ui/UIUnit.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoxModel, ValueThresholds) {
	struct Case {
		float value;
		int32_t type;
		float pixels;
		float ratio;
		bool asksForReference;
	};
	const Case cases[] = {
		{1.00001f, UIUnit::RATIO, 7.0f, 1.00001f, true},  // the last value that is still a ratio
		{1.0001f, UIUnit::PIXELS, 1.0001f, 0.25f, false},
		{1e-8f, UIUnit::PIXELS, 0.0f, 0.25f, false},       // below FLT_EPSILON: zero pixels
		{1.1920929e-7f, UIUnit::PIXELS, 0.0f, 0.25f, false},
		{0.5f, UIUnit::RATIO, 7.0f, 0.5f, true},
		{0.0f, UIUnit::PIXELS, 0.0f, 0.25f, false},
		{-3.0f, UIUnit::AUTO, 7.0f, 0.25f, false},         // automatic: nothing else changes
		{250.0f, UIUnit::PIXELS, 250.0f, 0.25f, false},
	};
	for (const Case& c : cases) {
		UIUnit reference;
		UIUnit unit;
		unit.pixels = 7.0f;
		unit.ratio = 0.25f;
		unit.resolved = 12.0f;
		int asked = 0;
		setBoxValue(&unit, c.value, [&] {
			asked += 1;
			return &reference;
		});
		const std::string where = "value " + std::to_string(c.value);
		EXPECT_EQ(unit.type, c.type) << where;
		EXPECT_FLOAT_EQ(unit.pixels, c.pixels) << where;
		EXPECT_FLOAT_EQ(unit.ratio, c.ratio) << where;
		EXPECT_EQ(asked, c.asksForReference ? 1 : 0) << where << ": the ancestor is looked up only for a ratio";
		EXPECT_EQ(unit.reference, c.asksForReference ? &reference : nullptr) << where;
		// The resolved amount is kept: an automatic margin shows its last resolved value.
		EXPECT_FLOAT_EQ(unit.resolved, 12.0f) << where;
	}
}

TEST(BoxModel, ValueIsPixelsOrResolved) {
	UIUnit unit;
	unit.pixels = 3.0f;
	unit.resolved = 9.0f;
	EXPECT_FLOAT_EQ(unit.getValue(), 3.0f);
	unit.type = UIUnit::RATIO;
	EXPECT_FLOAT_EQ(unit.getValue(), 9.0f);
	unit.type = UIUnit::AUTO;
	EXPECT_FLOAT_EQ(unit.getValue(), 9.0f);
}

TEST(BoxModel, AxisResolutionWithBothBoxSizings) {
	// A 200-pixel reference; margins 10 (pixels) and 10 % of it, paddings 5 and 5.
	struct Case {
		int32_t lengthType;
		int32_t boxSizing;
		float expectedLength;
	};
	const Case cases[] = {
		{UIUnit::RATIO, 1, 100.0f - (5 + 10 + 5 + 20)},  // half of 200 is the outer size
		{UIUnit::RATIO, 0, 100.0f},                       // half of 200 is the content size
		{UIUnit::AUTO, 1, 33.0f},                         // the contents, whatever the box sizing
		{UIUnit::AUTO, 0, 33.0f},
		{UIUnit::PIXELS, 1, 44.0f},                       // pixels are left as they are
	};
	for (const Case& c : cases) {
		UIUnit reference;
		reference.pixels = 200.0f;
		UIUnit marginStart, paddingStart, paddingEnd, marginEnd, length;
		marginStart.pixels = 10.0f;
		paddingStart.pixels = 5.0f;
		paddingEnd.pixels = 5.0f;
		marginEnd.type = UIUnit::RATIO;
		marginEnd.ratio = 0.1f;
		marginEnd.reference = &reference;
		length.type = c.lengthType;
		length.ratio = 0.5f;
		length.reference = &reference;
		length.pixels = 44.0f;
		int contentsAsked = 0;
		resolveBoxAxis(&marginStart, &paddingStart, &paddingEnd, &marginEnd, &length, c.boxSizing, [&] {
			contentsAsked += 1;
			return 33.0f;
		});
		const std::string where = "type " + std::to_string(c.lengthType) + ", box sizing " + std::to_string(c.boxSizing);
		EXPECT_FLOAT_EQ(marginEnd.getValue(), 20.0f) << where << ": edge ratios resolve first";
		EXPECT_FLOAT_EQ(length.getValue(), c.expectedLength) << where;
		EXPECT_EQ(contentsAsked, c.lengthType == UIUnit::AUTO ? 1 : 0) << where;
	}
}

TEST(BoxModel, RatioWithoutReferenceIsZero) {
	UIUnit edges[4];
	UIUnit length;
	length.type = UIUnit::RATIO;
	length.ratio = 0.5f;
	resolveBoxAxis(&edges[0], &edges[1], &edges[2], &edges[3], &length, 0, [] { return 1.0f; });
	EXPECT_FLOAT_EQ(length.getValue(), 0.0f);
}

TEST(BoxModel, PixelLengthsAndOuterLengths) {
	// setPixelWidth(100) with paddings 5 + 5 and margins 10 + 0.
	EXPECT_FLOAT_EQ(contentPixels(100.0f, 1, 5 + 10 + 5 + 0), 80.0f);
	EXPECT_FLOAT_EQ(contentPixels(100.0f, 0, 5 + 10 + 5 + 0), 100.0f);

	struct Case {
		bool withPadding;
		bool withMargin;
		float expected;
	};
	const Case cases[] = {{false, false, 80}, {true, false, 90}, {false, true, 90}, {true, true, 100}};
	for (const Case& c : cases) {
		EXPECT_FLOAT_EQ(outerLength(80.0f, 5.0f, 5.0f, 10.0f, 0.0f, c.withPadding, c.withMargin), c.expected)
			<< c.withPadding << c.withMargin;
	}
}
