/*
 * Checks camera orientation and projection against hand-worked numbers. Yaw, pitch and roll turn
 * the forward and up axes through the interpolation step, and the view matrix puts forward
 * straight ahead. worldToScreen and screenToWorld map between world points and an 800 by 600
 * viewport, tested on a default perspective camera and a 64-unit orthographic one. The expected
 * values assume a near plane at 1, a far plane at 100, a 60 degree vertical view, and the
 * viewport's 4:3 aspect.
 */
#include "Compare.h"

#include "core/Step.h"
#include "core/Transform.h"
#include "render/OrthographicCamera.h"
#include "render/PerspectiveCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec4.hpp>
#include <string>

namespace {

constexpr float PI = 3.14159265358979f;

float rad(float degrees) {
	return degrees * PI / 180.0f;
}

// Uses w = 1 and skips the divide, which is exact for affine view matrices.
glm::vec3 transformPoint(const glm::mat4& m, const glm::vec3& p) {
	return glm::vec3(m * glm::vec4(p, 1.0f));
}

struct OrientationCase {
	const char* name;
	float yaw, pitch, roll;
	float interpolation;
	double correction;
	int updates;
	glm::vec3 forward;
	glm::vec3 up;
};

} // namespace

TEST(CameraTest, FreshCameraLooksFromTheOriginTowardPositiveZ) {
	PerspectiveCamera camera;
	// Before any update, a point 5 units along +z lands at view z −5, straight ahead.
	expectVecNear(transformPoint(camera.getViewMatrix(), {0.0f, 0.0f, 5.0f}), {0.0f, 0.0f, -5.0f}, 1e-5f, "ahead");
	expectVecNear(transformPoint(camera.getViewMatrix(), {0.0f, 1.0f, 0.0f}), {0.0f, 1.0f, 0.0f}, 1e-5f, "up");
}

TEST(CameraTest, OrientationTable) {
	// A smoothed update moves yaw 15% of the way to its target: 0.15 × 90 = 13.5 degrees. With a
	// half-frame correction it moves 0.15 × 0.5 × 90 = 6.75 degrees.
	const float c135 = std::cos(rad(13.5f)), s135 = std::sin(rad(13.5f));
	// Second smoothed update: 13.5 + 0.15 * (90 - 13.5) degrees.
	const float c2 = std::cos(rad(24.975f)), s2 = std::sin(rad(24.975f));
	const float c675 = std::cos(rad(6.75f)), s675 = std::sin(rad(6.75f));
	const float c30 = std::cos(rad(30.0f)), s30 = std::sin(rad(30.0f));
	// Forward is (cos p·cos(−yaw), sin p, cos p·sin(−yaw)), so yaw −90 points along +z.
	const OrientationCase cases[] = {
		{"fresh", 0, 0, 0, 0.15f, 1.0, 1, {1, 0, 0}, {0, 1, 0}},
		{"yaw -90 at once", -90, 0, 0, 1.0f, 1.0, 1, {0, 0, 1}, {0, 1, 0}},
		{"yaw -90 smoothed, one update", -90, 0, 0, 0.15f, 1.0, 1, {c135, 0, s135}, {0, 1, 0}},
		{"yaw -90 smoothed, two updates", -90, 0, 0, 0.15f, 1.0, 2, {c2, 0, s2}, {0, 1, 0}},
		{"yaw -90 smoothed, half-frame correction", -90, 0, 0, 0.15f, 0.5, 1, {c675, 0, s675}, {0, 1, 0}},
		{"interpolation 0 never turns", -90, 0, 0, 0.0f, 1.0, 3, {1, 0, 0}, {0, 1, 0}},
		{"pitch 30 looks up", 0, 30, 0, 1.0f, 1.0, 1, {c30, s30, 0}, {-s30, c30, 0}},
		{"roll 90 turns up only", 0, 0, 90, 1.0f, 1.0, 1, {1, 0, 0}, {0, 0, 1}},
		{"yaw applied after pitch", -90, 30, 0, 1.0f, 1.0, 1, {0, s30, c30}, {0, c30, -s30}},
	};
	for (const OrientationCase& c : cases) {
		Transform root;
		root.translate(2.0f, 3.0f, 4.0f, false);
		auto* camera = new PerspectiveCamera();
		root.addChild(camera, false);
		camera->yaw = c.yaw;
		camera->pitch = c.pitch;
		camera->roll = c.roll;
		camera->interpolation = c.interpolation;
		// The global is restored to 1.0 after the loop so later tests see the default.
		deltaTimeCorrection = c.correction;
		// The smoothing reads the global copy of the last correction, not the step's own.
		Step step;
		step.deltaTimeCorrection = 1.0;
		for (int i = 0; i < c.updates; ++i) {
			camera->update(&step);
		}
		expectVecNear(camera->forwardVectorRotated, c.forward, 1e-4f, std::string(c.name) + ": forward");
		expectVecNear(camera->upVectorRotated, c.up, 1e-4f, std::string(c.name) + ": up");
		const glm::vec3 position(2.0f, 3.0f, 4.0f);
		expectVecNear(camera->worldPosition, position, 1e-5f, std::string(c.name) + ": position");
		expectVecNear(camera->lookAtSpot, position + c.forward, 1e-4f, std::string(c.name) + ": look-at spot");
		// What the camera sees: its forward axis straight ahead, its up axis up.
		glm::mat4 view = camera->getViewMatrix();
		// OpenGL's view space looks down −z with +y up.
		expectVecNear(transformPoint(view, position + 5.0f * c.forward), {0, 0, -5}, 1e-3f,
		              std::string(c.name) + ": view ahead");
		expectVecNear(transformPoint(view, position + c.up), {0, 1, 0}, 1e-3f, std::string(c.name) + ": view up");
	}
	deltaTimeCorrection = 1.0;
}

TEST(CameraTest, WorldToScreenTable) {
	PerspectiveCamera camera;
	camera.update(nullptr);
	const float t30 = std::tan(rad(30.0f));
	// Distance 10 along the view axis: clip z = (10 * 101 - 200) / 99, kept undivided by w.
	const float depth = 810.0f / 99.0f;
	struct Case {
		glm::vec3 world;
		glm::vec3 screen;
	};
	// Screen y = 300 × (1 + NDC y). The top edge, at 10·tan 30, maps to 600, and −5·tan 30 maps to
	// NDC y −0.5, which is row 150. The half-width at distance 10 is 10·tan 30·4/3, so half of
	// that is NDC x 0.5, which is column 600.
	const Case cases[] = {
		{{10, 0, 0}, {400, 300, depth}},                        // the view centre
		{{10, 10 * t30, 0}, {400, 600, depth}},                 // top edge of a 60 degree view
		{{10, -5 * t30, 0}, {400, 150, depth}},                 // y counts from the bottom edge
		{{10, 0, 10 * t30 * 4.0f / 3.0f * 0.5f}, {600, 300, depth}},  // +z is to the right
	};
	for (const Case& c : cases) {
		glm::vec3 screen = camera.worldToScreen(c.world.x, c.world.y, c.world.z, 800, 600);
		expectVecNear(screen, c.screen, 1e-3f, "world (" + std::to_string(c.world.x) + ", " +
		              std::to_string(c.world.y) + ", " + std::to_string(c.world.z) + ")");
	}

	OrthographicCamera ortho(0, 64, 0, 64, -1, 1);
	glm::vec3 screen = ortho.worldToScreen(16, 48, 0, 800, 600);
	// x 16 of 64 gives 800 × 0.25 = 200, and y 48 gives 600 × 0.75 = 450.
	EXPECT_NEAR(screen.x, 200.0f, 1e-3f);
	EXPECT_NEAR(screen.y, 450.0f, 1e-3f);
}

TEST(CameraTest, ScreenToWorldMapsFractionsOfTheViewport) {
	PerspectiveCamera camera;
	camera.update(nullptr);
	// Depth fractions 0, 0.5 and 1 on the view axis: near plane, NDC depth 0, far plane.
	expectVecNear(camera.screenToWorld(0.5f, 0.5f, 0.0f, 800, 600), {1, 0, 0}, 1e-4f, "near");
	// NDC depth 0 lies at eye distance 2·far·near / (far + near) = 200/101.
	expectVecNear(camera.screenToWorld(0.5f, 0.5f, 0.5f, 800, 600), {200.0f / 101.0f, 0, 0}, 1e-4f, "middle");
	// The tolerance is looser here because depth precision is coarsest near the far plane.
	expectVecNear(camera.screenToWorld(0.5f, 0.5f, 1.0f, 800, 600), {100, 0, 0}, 0.05f, "far");

	// Round trip through worldToScreen lands on the same pixel.
	glm::vec3 world = camera.screenToWorld(0.25f, 0.75f, 0.3f, 800, 600);
	glm::vec3 screen = camera.worldToScreen(world.x, world.y, world.z, 800, 600);
	// Fractions 0.25 and 0.75 of 800 by 600 are pixel (200, 450).
	EXPECT_NEAR(screen.x, 200.0f, 1e-2f);
	EXPECT_NEAR(screen.y, 450.0f, 1e-2f);

	OrthographicCamera ortho(0, 64, 0, 64, -1, 1);
	// The orthographic box spans 0..64 in x and y and −1..1 in depth. Fractions 0.25 and 0.75 give
	// 16 and 48, and depth 0.5 gives z 0.
	expectVecNear(ortho.screenToWorld(0.25f, 0.75f, 0.5f, 800, 600), {16, 48, 0}, 1e-4f, "orthographic");
}

TEST(CameraTest, ScreenToWorldClampsEachCoordinate) {
	PerspectiveCamera camera;
	camera.update(nullptr);
	struct Case {
		glm::vec3 given;
		glm::vec3 clamped;
		glm::vec2 pixel;
	};
	const Case cases[] = {
		{{1.5f, -0.2f, 0.5f}, {1.0f, 0.0f, 0.5f}, {800, 0}},
		{{-3.0f, 7.0f, 0.5f}, {0.0f, 1.0f, 0.5f}, {0, 600}},
		{{0.5f, 0.5f, 2.0f}, {0.5f, 0.5f, 1.0f}, {400, 300}},
		{{0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 0.0f}, {400, 300}},
	};
	for (const Case& c : cases) {
		glm::vec3 fromGiven = camera.screenToWorld(c.given.x, c.given.y, c.given.z, 800, 600);
		glm::vec3 fromClamped = camera.screenToWorld(c.clamped.x, c.clamped.y, c.clamped.z, 800, 600);
		// Exact equality holds because clamping happens before any arithmetic.
		EXPECT_EQ(fromGiven, fromClamped) << c.given.x << ", " << c.given.y << ", " << c.given.z;
		glm::vec3 screen = camera.worldToScreen(fromGiven.x, fromGiven.y, fromGiven.z, 800, 600);
		EXPECT_NEAR(screen.x, c.pixel.x, 0.05f);
		EXPECT_NEAR(screen.y, c.pixel.y, 0.05f);
	}
}
