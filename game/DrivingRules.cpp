/*
 * Pure per-frame rules for the road scene, each taking current values and returning the next:
 * speed, steering, edge bounces, traffic, trees, road scrolling, HUD text and window squaring.
 * Only scrollRoad changes its argument, and only moveTraffic draws random numbers.
 */
#include "DrivingRules.h"

#include "core/Random.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

bool aboveNearZero(float value) {
	return value > FLT_EPSILON;
}

float nextSpeed(float speed, bool accelerating) {
	// Held from rest: (0 + 0.004) x 0.99 = 0.00396. Released from rest: -0.0035 x 0.99 is
	// negative, so the next line clamps it to 0.
	float result = static_cast<float>(accelerating ? speed + ACCELERATION : speed - DECELERATION);
	result *= SPEED_DAMPING;
	return aboveNearZero(result) ? result : 0.0f;
}

int speedIconIndex(float speed) {
	// Truncation picks the icon: speed 0.1 gives 0.1 x 4 / 0.3 = 1.33, so icon 1; any speed of 0.3
	// or more clamps to 4.
	float v = speed * SPEEDOMETER_STEPS / 0.3f;
	v = std::clamp(v, 0.0f, SPEEDOMETER_STEPS);
	return static_cast<int>(v);
}

float nextSteer(float steer, double cursorX, int windowWidth) {
	if (windowWidth <= 0) {
		return steer;
	}
	// The gap to the cursor's target closes by 5% per frame: with the cursor at x 0 and steer 0,
	// the gap is 0.5 x 0.05 = 0.025.
	float gap = (0.5f - static_cast<float>(cursorX) / static_cast<float>(windowWidth) - steer) * STEER_RESPONSE;
	return std::fabs(gap) > FLT_EPSILON ? steer + gap : steer;
}

glm::quat wheelTurn(float steer) {
	// Degrees to radians, then halved: a unit quaternion (cos, 0, 0, sin) of half the angle turns
	// about z.
	const float halfAngle = steer * WHEEL_TURN_DEGREES * 0.017453292f * 0.5f;
	return glm::quat(std::cos(halfAngle), 0.0f, 0.0f, std::sin(halfAngle));
}

float steerDrift(float steer, float speed) {
	return steer * speed * STEER_DRIFT;
}

float roadEdge(float roadWidth) {
	return roadWidth * 0.5f * ROAD_EDGE_FACTOR;
}

EdgeResult applyRoadEdges(float x, float steer, float roadWidth) {
	EdgeResult result{x, steer, 0};
	const float edge = roadEdge(roadWidth);
	const float reset = roadWidth * 0.5f * EDGE_RESET_FACTOR;
	// Width 10 gives edge 3.75 and reset 3.5, so x -4 becomes -3.5 with steer 5 and one hit.
	if (result.x < -edge) {
		result.x = -reset;
		result.steer = EDGE_BOUNCE_STEER;
		++result.hits;
	}
	if (result.x > edge) {
		result.x = reset;
		result.steer = -EDGE_BOUNCE_STEER;
		++result.hits;
	}
	return result;
}

float trafficAdvance(float z, float roadLength) {
	return z < roadLength ? z + TRAFFIC_SPEED : z;
}

TrafficMove moveTraffic(float x, float z, float speed, float playerX, float roadLength, float roadWidth) {
	TrafficMove move{x, z - speed, false, false};
	if (move.z < 0.0f) {
		move.hit = std::fabs(x - playerX) < HIT_DISTANCE;
		move.respawned = true;
		move.z = randomFloat(roadLength, roadLength * 2.0f);
		move.x = (randomInt() % 2 == 0 ? 1.0f : -1.0f) * roadWidth * LANE_OFFSET;
	}
	return move;
}

float scrollTree(float z, float speed, float roadLength) {
	z -= speed;
	return z < 0.0f ? z + roadLength : z;
}

void scrollRoad(std::vector<Vertex>& vertices, float speed) {
	for (Vertex& vertex : vertices) {
		vertex.v = static_cast<float>(vertex.v + speed * ROAD_SCROLL);
	}
}

std::string droveText(float distance) {
	return "Drove " + std::to_string(static_cast<int64_t>(std::floor(distance * 0.01f))) + " km";
}

bool tickerStepDue(uint64_t cycles) {
	return cycles % PHRASE_SCROLL_FRAMES == 0;
}

bool tickerBoops(const std::wstring& text) {
	return text.size() > static_cast<size_t>(PHRASE_BOOP_INDEX) && text[PHRASE_BOOP_INDEX] != L' ';
}

SquareViewport centredSquare(int width, int height) {
	int side = std::min(width, height);
	int offset = (std::max(width, height) - side) / 2;
	return width >= height ? SquareViewport{offset, 0, side} : SquareViewport{0, offset, side};
}

bool windowNeedsSquaring(int width, int height, bool fullscreen) {
	return width != height && !fullscreen && std::min(width, height) > 0;
}
