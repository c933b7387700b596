#pragma once

#include "render/Vertex.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

// The road scene's rules as plain functions, so they run without a window. Speeds are scene
// units per frame, angles degrees.

inline constexpr double ACCELERATION = 0.004;
inline constexpr double DECELERATION = 0.0035;
inline constexpr float SPEED_DAMPING = 0.99f;
inline constexpr float STEER_RESPONSE = 0.05f;
inline constexpr float STEER_DRIFT = 0.025f;
inline constexpr float WHEEL_TURN_DEGREES = 60.0f;
inline constexpr float TRAFFIC_SPEED = 0.25f;
inline constexpr float HIT_DISTANCE = 0.3f;
inline constexpr float LANE_OFFSET = 0.125f;
inline constexpr float ROAD_EDGE_FACTOR = 0.75f;
inline constexpr float EDGE_RESET_FACTOR = 0.7f;
inline constexpr float EDGE_BOUNCE_STEER = 5.0f;
inline constexpr double ROAD_SCROLL = 0.01;
inline constexpr int TREE_ROWS = 50;
inline constexpr int START_HEALTH = 3;
inline constexpr float SPEEDOMETER_STEPS = 4.0f;
inline constexpr int PHRASE_SCROLL_FRAMES = 10;
inline constexpr int PHRASE_BOOP_INDEX = 15;
inline constexpr int RENDER_SIZE = 64;

// Below this a speed or a steering gap counts as nothing (the float epsilon).
bool aboveNearZero(float value);

// One frame of speed: accelerate while held, else slow down, then damp. A result at or below
// the near-zero threshold is exactly 0: the car never rolls backwards.
float nextSpeed(float speed, bool accelerating);
// The speed icon, 0 to 4 (thresholds at 0.075, 0.15, 0.225 and 0.3).
int speedIconIndex(float speed);

// One frame of steering towards the cursor: the cursor's left edge steers +0.5, its right edge
// -0.5. A window without width leaves the steering as it is.
float nextSteer(float steer, double cursorX, int windowWidth);
// The car's sideways drift in one frame.
float steerDrift(float steer, float speed);
// The steering wheel's orientation: a turn of steer x WHEEL_TURN_DEGREES about the view axis,
// anticlockwise as seen for a positive steer (the cursor left of the middle).
glm::quat wheelTurn(float steer);

// How far either road edge lies from the middle of a road `roadWidth` wide: the car is bounced
// back beyond it, and the tree rows lean in to it.
float roadEdge(float roadWidth);

struct EdgeResult {
	float x;
	float steer;
	int hits;
};
// The road edges: beyond either one the car is put back inside and bounced towards the middle.
// The right edge is tested on the x the left test left behind.
EdgeResult applyRoadEdges(float x, float steer, float roadWidth);

// A traffic car ahead of the player's reach drives on by itself.
float trafficAdvance(float z, float roadLength);

struct TrafficMove {
	float x;
	float z;
	bool hit;
	bool respawned;
};
// A traffic car as the player drives `speed` on: once it passes behind the player (z below 0)
// it is a hit when it was laterally closer than HIT_DISTANCE, and it is placed anew ahead
// (z drawn first, then the lane's parity, from the engine's random stream).
TrafficMove moveTraffic(float x, float z, float speed, float playerX, float roadLength, float roadWidth);

// A tree moves towards the player and wraps round to the far end.
float scrollTree(float z, float speed, float roadLength);
// The road's texture runs with the car: v of every vertex grows by speed * ROAD_SCROLL.
void scrollRoad(std::vector<Vertex>& vertices, float speed);

// The game-over line: the distance in hundreds of units, rounded down.
std::string droveText(float distance);

// The ticker drops one character on frames whose counter is a multiple of PHRASE_SCROLL_FRAMES.
bool tickerStepDue(uint64_t cycles);
// A step "boops" when a visible character sits at PHRASE_BOOP_INDEX.
bool tickerBoops(const std::wstring& text);

struct SquareViewport {
	int x;
	int y;
	int side;
};
// The largest centred square of a window.
SquareViewport centredSquare(int width, int height);
// A windowed game keeps its window square; a window without area is left alone.
bool windowNeedsSquaring(int width, int height, bool fullscreen);
