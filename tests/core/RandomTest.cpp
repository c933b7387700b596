/*
 * Checks the random number functions: ranStart and ranArray against a fixed expected value,
 * seedRandom and randomInt for repeatability and for which seed bits matter, and randomFloat's
 * range. The generator state is global, so each draw depends on the last seeding call.
 */
#include "core/Random.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

namespace {

// Reseeds and returns the next n values, so two calls with the same seed can be compared as
// vectors.
std::vector<int32_t> draws(int32_t seed, int n) {
	seedRandom(seed);
	std::vector<int32_t> result;
	for (int i = 0; i < n; ++i) {
		result.push_back(randomInt());
	}
	return result;
}

} // namespace

TEST(Random, KnuthPublishedCheckValue) {
	std::vector<int32_t> a(2009);
	ranStart(310952);
	// The same stream is read with two array lengths, and both runs must end with the same first
	// element.
	for (int m = 0; m < 2010; ++m) {
		ranArray(a.data(), 1009);
	}
	EXPECT_EQ(a[0], 995235265);
	// The same stream with a longer array, as in Knuth's check.
	ranStart(310952);
	for (int m = 0; m < 1010; ++m) {
		ranArray(a.data(), 2009);
	}
	EXPECT_EQ(a[0], 995235265);
}

TEST(Random, SameSeedSameDrawsAndOnlyLow30BitsCount) {
	EXPECT_EQ(draws(42, 20), draws(42, 20));
	EXPECT_NE(draws(42, 20), draws(43, 20));
	// Seeds that differ only above bit 29 give the same draws: 0 and 1<<30, and 5 with bit 30 or
	// bit 31 added.
	EXPECT_EQ(draws(0, 20), draws(1 << 30, 20));
	EXPECT_EQ(draws(5, 20), draws(5 | (1 << 30), 20));
	EXPECT_EQ(draws(5, 20), draws(static_cast<int32_t>(5u | 0x80000000u), 20));
}

TEST(Random, ExtremeSeedsAreClean) {
	// Under UBSan a "seed + 2" overflow would fail this.
	for (int32_t seed : {INT32_MAX, INT32_MIN, -1, (1 << 30) - 1}) {
		for (int32_t value : draws(seed, 5)) {
			EXPECT_GE(value, 0);
			EXPECT_LT(value, 1 << 30);
		}
	}
	// INT32_MAX has the same low 30 bits as (1<<30)-1, so their draws match.
	EXPECT_EQ(draws(INT32_MAX, 5), draws((1 << 30) - 1, 5));
}

TEST(Random, UnseededStartsWith314159) {
	int32_t first = randomInt();
	ranStart(314159);
	EXPECT_EQ(randomInt(), first);
}

TEST(Random, FloatRange) {
	seedRandom(7);
	// A range of zero width returns its bound.
	EXPECT_EQ(randomFloat(2.0f, 2.0f), 2.0f);
	for (int i = 0; i < 200; ++i) {
		float f = randomFloat(-3.0f, 5.0f);
		EXPECT_GE(f, -3.0f);
		EXPECT_LE(f, 5.0f);
	}
}
