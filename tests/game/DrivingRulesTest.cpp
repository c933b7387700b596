/*
 * Checks the driving rules as plain functions of numbers, each call taking the previous frame's
 * value and returning the next, with no scene or window involved. Expected values come either from
 * tracing many frames and asserting what must hold on every one, or from tables of inputs with the
 * result worked out by hand. The traffic tests reseed the shared random source first, so a respawn
 * can be compared with draws made directly in the same order.
 */
#include "DrivingRules.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

TEST(DrivingRules, HoldingTheButtonTendsToTopSpeedAndLightsTheIconsInTurn) {
	float speed = 0.0f;
	speed = nextSpeed(speed, true);
	// The first step from rest is 0.00396, a hundredth of the 0.396 ceiling checked below.
	EXPECT_FLOAT_EQ(speed, 0.00396f);
	int frame = 1;
	int shown = speedIconIndex(speed);
	// Each icon comes once, in order, as the speed crosses its threshold.
	const float thresholds[] = {0.075f, 0.15f, 0.225f, 0.3f};
	// Each frame the speed may not drop or pass 0.396 (1e-6 allows for float rounding). An icon
	// change must be exactly one step, on the frame whose speed crosses thresholds[shown]: before
	// below it, after at or above it.
	for (; frame < 3000; ++frame) {
		float before = speed;
		speed = nextSpeed(speed, true);
		ASSERT_GE(speed, before) << "frame " << frame;
		ASSERT_LE(speed, 0.396f + 1e-6f);
		int index = speedIconIndex(speed);
		if (index != shown) {
			ASSERT_EQ(index, shown + 1) << "speed " << speed;
			EXPECT_GE(speed, thresholds[shown]);
			EXPECT_LT(before, thresholds[shown]);
			shown = index;
		}
	}
	// After 3000 frames all four thresholds have been crossed, so the last icon, index 4, is
	// showing.
	EXPECT_EQ(shown, 4);
	EXPECT_NEAR(speed, 0.396f, 1e-5f);
}

TEST(DrivingRules, LettingGoStopsAtExactlyZeroAndTheDistanceStopsGrowing) {
	// Top speed, a small speed and a tiny one. The 1000-frame cap turns a speed that never reaches
	// zero into a failed assert instead of an endless loop.
	for (float start : {0.396f, 0.05f, 0.001f}) {
		SCOPED_TRACE(start);
		float speed = start;
		float distance = 0.0f;
		int frames = 0;
		while (speed != 0.0f && frames < 1000) {
			float before = speed;
			speed = nextSpeed(speed, false);
			ASSERT_LT(speed, before);
			ASSERT_GE(speed, 0.0f);
			distance += speed;
			++frames;
		}
		ASSERT_EQ(speed, 0.0f) << "still rolling after " << frames << " frames";
		const float stopped = distance;
		// Ten more released frames at rest must add nothing, so the distance is compared exactly.
		for (int i = 0; i < 10; ++i) {
			speed = nextSpeed(speed, false);
			distance += speed;
		}
		EXPECT_EQ(speed, 0.0f);
		EXPECT_EQ(distance, stopped);
	}
}

TEST(DrivingRules, SpeedIconIndexIsClampedToItsFiveIcons) {
	// Each threshold is bracketed from both sides, for example 0.0749 gives 0 and 0.0751 gives 1.
	// A negative speed gives 0 and 10.0 gives 4.
	const std::pair<float, int> cases[] = {
		{-0.1f, 0}, {0.0f, 0}, {0.0749f, 0}, {0.0751f, 1}, {0.1499f, 1}, {0.151f, 2},
		{0.226f, 3}, {0.2999f, 3}, {0.301f, 4}, {0.396f, 4}, {10.0f, 4},
	};
	for (const auto& [speed, index] : cases) {
		EXPECT_EQ(speedIconIndex(speed), index) << "speed " << speed;
	}
}

TEST(DrivingRules, SteeringFollowsTheCursorAndAZeroWidthWindowLeavesItAlone) {
	struct Case {
		double cursorX;
		float settles;
	};
	// With width 800 the settled steer is (400 - cursorX) / 800: cursor 200 gives 200 / 800 =
	// 0.25, and the edges give +0.5 and -0.5. After 1000 frames the start value of 0.1 is gone
	// within 1e-4.
	for (const Case& c : {Case{400, 0.0f}, Case{0, 0.5f}, Case{800, -0.5f}, Case{200, 0.25f}}) {
		float steer = 0.1f;
		for (int i = 0; i < 1000; ++i) {
			steer = nextSteer(steer, c.cursorX, 800);
		}
		EXPECT_NEAR(steer, c.settles, 1e-4f) << "cursor " << c.cursorX;
	}
	// 5 % of the gap per frame.
	EXPECT_FLOAT_EQ(nextSteer(0.0f, 0, 800), 0.025f);
	// A zero or negative width returns the steer unchanged, compared exactly.
	for (int width : {0, -10}) {
		float steer = nextSteer(0.3f, 17, width);
		EXPECT_EQ(steer, 0.3f);
	}
	EXPECT_FLOAT_EQ(steerDrift(0.5f, 0.2f), 0.0025f);
}

TEST(DrivingRules, WheelTurnsSixtyDegreesPerUnitOfSteeringAboutTheViewAxis) {
	// Turning the x axis by the result must give an angle of steer times 60 degrees in the xy
	// plane while z stays 0, so the turn is about the z axis. 1.5 gives 90 degrees. The quaternion
	// must stay of unit length.
	for (float steer : {0.0f, 0.5f, -0.25f, 1.5f}) {
		const glm::quat turn = wheelTurn(steer);
		const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
		EXPECT_NEAR(std::atan2(right.y, right.x), glm::radians(steer * 60.0f), 1e-5f) << "steer " << steer;
		EXPECT_NEAR(right.z, 0.0f, 1e-6f) << "steer " << steer;
		EXPECT_NEAR(glm::length(turn), 1.0f, 1e-6f) << "steer " << steer;
	}
}

TEST(DrivingRules, RoadEdgesPutTheCarBackAndBounceIt) {
	struct Case {
		float x;
		float steer;
		EdgeResult expected;
	};
	// The edge lies between 1.125 and 1.13. Past it the car is set to ±1.05 and the steer to 5
	// pointing back toward the middle (+5 at the left edge, -5 at the right), with one hit. At -40
	// with steer -9 the result is the same as at -1.13.
	const Case cases[] = {
		{-1.13f, 0.2f, {-1.05f, 5.0f, 1}},
		{1.13f, 0.2f, {1.05f, -5.0f, 1}},
		{-1.12f, 0.2f, {-1.12f, 0.2f, 0}},
		{1.125f, -0.3f, {1.125f, -0.3f, 0}},
		{0.0f, 1.0f, {0.0f, 1.0f, 0}},
		{-40.0f, -9.0f, {-1.05f, 5.0f, 1}},
	};
	for (const Case& c : cases) {
		EdgeResult result = applyRoadEdges(c.x, c.steer, 3.0f);
		EXPECT_FLOAT_EQ(result.x, c.expected.x) << "x " << c.x;
		EXPECT_FLOAT_EQ(result.steer, c.expected.steer) << "x " << c.x;
		EXPECT_EQ(result.hits, c.expected.hits) << "x " << c.x;
	}
}

TEST(DrivingRules, TrafficHitsOnlyAtTheFrameItPassesThePlayer) {
	// A fixed seed makes the respawn distance the same on every run.
	seedRandom(11);
	// Close alongside but still ahead: no hit yet.
	TrafficMove move = moveTraffic(0.1f, 0.5f, 0.3f, 0.0f, 100.0f, 3.0f);
	EXPECT_FALSE(move.hit);
	EXPECT_FALSE(move.respawned);
	EXPECT_FLOAT_EQ(move.z, 0.2f);
	// Passing: a hit, and the car is placed ahead again.
	move = moveTraffic(move.x, move.z, 0.3f, 0.0f, 100.0f, 3.0f);
	EXPECT_TRUE(move.hit);
	EXPECT_TRUE(move.respawned);
	EXPECT_GE(move.z, 100.0f);
	// Passing with room to spare is no hit.
	move = moveTraffic(0.375f, 0.1f, 0.3f, 0.0f, 100.0f, 3.0f);
	EXPECT_FALSE(move.hit);
	EXPECT_TRUE(move.respawned);
	// A car beyond the visible road waits for the player; a nearer one drives on.
	EXPECT_EQ(trafficAdvance(150.0f, 100.0f), 150.0f);
	// 99.9 lies inside the 100 limit, so it moves on by 0.25 to 100.15.
	EXPECT_FLOAT_EQ(trafficAdvance(99.9f, 100.0f), 100.15f);
}

TEST(DrivingRules, RespawnDrawsTheDistanceFirstThenTheLane) {
	// The same seed is drawn first for z, then for the lane from the parity of the next integer. A
	// respawning move must give the same pair, so moveTraffic consumes the draws in that order.
	for (int32_t seed : {1, 2, 3, 99}) {
		seedRandom(seed);
		float z = randomFloat(100.0f, 200.0f);
		float lane = randomInt() % 2 == 0 ? 0.375f : -0.375f;
		seedRandom(seed);
		TrafficMove move = moveTraffic(0.0f, 0.0f, 0.1f, 5.0f, 100.0f, 3.0f);
		EXPECT_EQ(move.z, z) << "seed " << seed;
		EXPECT_EQ(move.x, lane) << "seed " << seed;
	}
	seedRandom(5);
	std::set<float> lanes;
	// 200 respawns stay within 100 to 200 and use both lanes and only those two.
	for (int i = 0; i < 200; ++i) {
		TrafficMove move = moveTraffic(0.0f, 0.0f, 0.1f, 5.0f, 100.0f, 3.0f);
		EXPECT_GE(move.z, 100.0f);
		EXPECT_LE(move.z, 200.0f);
		lanes.insert(move.x);
	}
	EXPECT_EQ(lanes, (std::set<float>{-0.375f, 0.375f}));
}

TEST(DrivingRules, TreesWrapAndTheRoadTextureRunsWithTheCar) {
	EXPECT_FLOAT_EQ(scrollTree(50.0f, 0.3f, 100.0f), 49.7f);
	// 0.1 - 0.3 = -0.2 wraps by the 100 length to 99.8.
	EXPECT_FLOAT_EQ(scrollTree(0.1f, 0.3f, 100.0f), 99.8f);

	std::vector<Vertex> road = {
		Vertex(-0.5f, 0, -0.5f, 1, 1, 1, 1, 0, 1, 0, 0.0f, 0.0f),
		Vertex(-0.5f, 0, 0.5f, 1, 1, 1, 1, 0, 1, 0, 0.0f, 1.0f),
		Vertex(0.5f, 0, 0.5f, 1, 1, 1, 1, 0, 1, 0, 1.0f, 7.5f),
	};
	// A speed of 0.25 moves every v by 0.0025. u and the positions stay as they were.
	scrollRoad(road, 0.25f);
	EXPECT_FLOAT_EQ(road[0].v, 0.0025f);
	EXPECT_FLOAT_EQ(road[1].v, 1.0025f);
	EXPECT_FLOAT_EQ(road[2].v, 7.5025f);
	EXPECT_EQ(road[2].u, 1.0f);
	EXPECT_EQ(road[1].z, 0.5f);
}

TEST(DrivingRules, GameOverLineCountsWholeHundreds) {
	const std::pair<float, const char*> cases[] = {
		{1234.5f, "Drove 12 km"}, {99.9f, "Drove 0 km"}, {0.0f, "Drove 0 km"}, {100.0f, "Drove 1 km"}, {25000.0f, "Drove 250 km"},
	};
	// Whole hundreds of distance, truncated: 1234.5 gives 12, and 99.9 gives 0.
	for (const auto& [distance, text] : cases) {
		EXPECT_EQ(droveText(distance), text);
	}
}

TEST(DrivingRules, TickerStepsEveryTenthFrameAndBoopsOnAVisibleSixteenthCharacter) {
	// A step is due when the cycle count is a multiple of 10, 0 included.
	for (uint64_t cycles : {0u, 10u, 20u, 1230u}) {
		EXPECT_TRUE(tickerStepDue(cycles)) << cycles;
	}
	for (uint64_t cycles : {1u, 5u, 9u, 11u}) {
		EXPECT_FALSE(tickerStepDue(cycles)) << cycles;
	}
	// Only a sixteenth character (index 15) that is not a space boops. 15 characters, a space
	// there, or an empty string do not.
	EXPECT_TRUE(tickerBoops(L"               x"));
	EXPECT_FALSE(tickerBoops(L"abcdefghijklmno "));
	EXPECT_FALSE(tickerBoops(L"abcdefghijklmno"));
	EXPECT_TRUE(tickerBoops(L"abcdefghijklmnopqrst"));
	EXPECT_FALSE(tickerBoops(L""));
}

TEST(DrivingRules, ThePictureIsTheLargestCentredSquare) {
	struct Case {
		int width, height;
		SquareViewport expected;
	};
	// The side is the smaller dimension, centred on the larger. 801 x 600 gives (801 - 600) / 2 =
	// 100 in integer division, and 600 x 900 gives y = 150.
	const Case cases[] = {
		{800, 600, {100, 0, 600}}, {600, 900, {0, 150, 600}}, {64, 64, {0, 0, 64}}, {801, 600, {100, 0, 600}}, {0, 0, {0, 0, 0}},
	};
	for (const Case& c : cases) {
		SquareViewport square = centredSquare(c.width, c.height);
		EXPECT_EQ(square.x, c.expected.x) << c.width << "x" << c.height;
		EXPECT_EQ(square.y, c.expected.y) << c.width << "x" << c.height;
		EXPECT_EQ(square.side, c.expected.side) << c.width << "x" << c.height;
	}
	// Squaring is needed only for a non-square window with both sides above zero and a false third
	// argument.
	EXPECT_TRUE(windowNeedsSquaring(800, 600, false));
	EXPECT_FALSE(windowNeedsSquaring(600, 600, false));
	EXPECT_FALSE(windowNeedsSquaring(800, 600, true));
	EXPECT_FALSE(windowNeedsSquaring(0, 600, false));
	EXPECT_FALSE(windowNeedsSquaring(800, 0, false));
}
