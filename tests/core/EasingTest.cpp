#include "core/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
	float t, b, c, d, period, amplitude, s;
	float expected;
};

// Expected values worked out by hand from the curve 2^(-10h) * sin((h*d - s) * 2pi / period).
const EaseCase easeCases[] = {
	{0.0f, 5.0f, 10.0f, 1.0f, -1.0f, -1.0f, -1.0f, 5.0f},         // start value
	{1.0f, 5.0f, 10.0f, 1.0f, -1.0f, -1.0f, -1.0f, 15.0f},        // end value
	{2.0f, 3.0f, 4.0f, 2.0f, -1.0f, -1.0f, -1.0f, 7.0f},          // end of a longer duration
	{0.1f, 5.0f, 10.0f, 1.0f, -1.0f, -1.0f, -1.0f, 17.5f},        // overshoots b + c
	{0.25f, 5.0f, 10.0f, 1.0f, -1.0f, -1.0f, -1.0f, 14.116117f},  // swings back below
	{1.0f, 0.0f, 1.0f, 2.0f, -1.0f, -1.0f, -1.0f, 1.015625f},     // period scales with d
	{0.2f, 0.0f, 1.0f, 1.0f, 0.4f, 2.0f, 0.1f, 1.5f},             // explicit period, amplitude, shift
	{0.2f, 0.0f, 1.0f, 1.0f, 0.4f, 0.5f, 0.1f, 1.25f},            // amplitude below |c| becomes c
};

} // namespace

TEST(EasingTest, EaseOutElasticTable) {
	for (const EaseCase& e : easeCases) {
		EXPECT_NEAR(easeOutElastic(e.t, e.b, e.c, e.d, e.period, e.amplitude, e.s), e.expected, 1e-4f)
			<< "t=" << e.t << " b=" << e.b << " c=" << e.c << " d=" << e.d << " period=" << e.period
			<< " amplitude=" << e.amplitude << " s=" << e.s;
	}
}

TEST(EasingTest, EaseOutElasticSettlesTowardTheEnd) {
	float previousDistance = 1e9f;
	// The envelope halves every tenth of the duration.
	for (float t : {0.3f, 0.5f, 0.7f, 0.9f}) {
		float distance = std::abs(easeOutElastic(t, 5.0f, 10.0f, 1.0f) - 15.0f);
		EXPECT_LE(distance, 10.0f * std::pow(2.0f, -10.0f * t) + 1e-5f) << "t=" << t;
		EXPECT_LT(distance, previousDistance + 1e-5f) << "t=" << t;
		previousDistance = distance;
	}
	EXPECT_LT(previousDistance, 0.02f);
}
