/*
 * Checks the controller that a MousePerspectiveCamera builds for itself. Held arrow keys move the
 * camera's parent along the camera's turned axes, raw mouse motion changes yaw and pitch, two
 * switches turn each part off, and a camera without a parent still turns. The tests drive the
 * shared Keyboard and Mouse singletons directly. Each test therefore sets lastRawX before building
 * the camera, and keys are pressed with keyDownListener.
 */
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/CameraController.h"
#include "render/MousePerspectiveCamera.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

void expectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
	EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
	EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
	EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

constexpr float PI = 3.14159265358979f;

} // namespace

TEST(CameraControllerTest, ControllerIsUpdatedWithTheCameraTree) {
	MousePerspectiveCamera camera;
	ASSERT_NE(camera.controller, nullptr);
	EXPECT_EQ(camera.controller->camera, &camera);
	EXPECT_TRUE(camera.childTransform->hasDescendant(camera.controller));
	EXPECT_EQ(camera.controller->keyboard, Keyboard::getInstance());
	EXPECT_EQ(camera.controller->mouse, Mouse::getInstance());
}

TEST(CameraControllerTest, HeldArrowMovesTheParentByOneAxisVectorPerUpdate) {
	// Yaw -90 turns forward to +z and right to -x.
	struct Case {
		int key;
		float speed;
		glm::vec3 perUpdate;
	};
	const Case cases[] = {
		{265, 1.0f, {0, 0, 1}},    // up: forward
		{264, 1.0f, {0, 0, -1}},   // down: backward
		{263, 1.0f, {1, 0, 0}},    // left: against the right axis
		{262, 1.0f, {-1, 0, 0}},   // right
		{265, 2.5f, {0, 0, 2.5f}}, // speed scales the step
	};
	Keyboard* keyboard = Keyboard::getInstance();
	for (const Case& c : cases) {
		Transform root;
		auto* camera = new MousePerspectiveCamera();
		root.addChild(camera, false);
		camera->yaw = -90.0f;
		// Interpolation 1 applies yaw -90 at once, so the first move already uses the turned axes.
		camera->interpolation = 1.0f;
		camera->controller->speed = c.speed;
		keyboard->keyDownListener(c.key);
		Step step;
		camera->update(&step);
		// The first update moves the parent once. After keyboard->update the key is still held, so
		// the second update moves it again, for 2 × perUpdate in total.
		keyboard->update(&step); // a held key stays down after its "just pressed" frame
		camera->update(&step);
		const std::string what = "key " + std::to_string(c.key);
		expectVecNear(root.translation, 2.0f * c.perUpdate, 1e-5f, what + ": parent");
		// The camera read its position before this update's move: one step behind.
		expectVecNear(camera->worldPosition, c.perUpdate, 1e-5f, what + ": camera position");
		keyboard->keyUpListener(c.key);
		camera->update(&step);
		// Once the key is released, the next update leaves the parent where it was.
		expectVecNear(root.translation, 2.0f * c.perUpdate, 1e-5f, what + ": released");
	}
}

TEST(CameraControllerTest, RawMouseMotionTurnsTheCamera) {
	Mouse* mouse = Mouse::getInstance();
	mouse->lastRawX = -5.0;
	// This is the mouse position at construction, so the first update sees no motion.
	mouse->lastRawY = 0.0;
	Transform root;
	auto* camera = new MousePerspectiveCamera();
	root.addChild(camera, false);
	camera->interpolation = 1.0f;
	Step step;

	camera->update(&step);
	EXPECT_FLOAT_EQ(camera->yaw, 0.0f) << "no motion since construction";

	mouse->lastRawX = 5.0;
	mouse->lastRawY = 4.0;
	camera->update(&step);
	// Default rotationSpeed is 0.05 degrees per unit. The x motion of +10 gives yaw −10 × 0.05 =
	// −0.5, and the y motion of +4 gives pitch 4 × 0.05 = 0.2.
	EXPECT_NEAR(camera->yaw, -0.5f, 1e-6f);
	EXPECT_NEAR(camera->pitch, 0.2f, 1e-6f);

	// The new angles show at the next update; a motion below float epsilon is ignored.
	mouse->lastRawX += 1e-8;
	camera->update(&step);
	EXPECT_NEAR(camera->yaw, -0.5f, 1e-6f);
	EXPECT_NEAR(camera->pitch, 0.2f, 1e-6f);
	const float p = 0.2f * PI / 180.0f, y = 0.5f * PI / 180.0f;
	expectVecNear(camera->forwardVectorRotated,
	              {std::cos(p) * std::cos(y), std::sin(p), std::cos(p) * std::sin(y)}, 1e-6f, "forward");

	camera->controller->rotationSpeed = 1.0f;
	mouse->lastRawX -= 3.0;
	camera->update(&step);
	// At rotationSpeed 1, an x motion of −3 adds 3 degrees of yaw, taking −0.5 to 2.5.
	EXPECT_NEAR(camera->yaw, 2.5f, 1e-5f);
}

TEST(CameraControllerTest, SwitchesDisableMovementAndRotation) {
	Mouse* mouse = Mouse::getInstance();
	mouse->lastRawX = 0.0;
	Transform root;
	auto* camera = new MousePerspectiveCamera();
	root.addChild(camera, false);
	camera->controller->movementEnabled = false;
	camera->controller->rotationEnabled = false;
	Keyboard::getInstance()->keyDownListener(265);
	mouse->lastRawX = 10.0;
	Step step;
	camera->update(&step);
	EXPECT_EQ(root.translation, glm::vec3(0.0f));
	EXPECT_EQ(camera->yaw, 0.0f);
}

TEST(CameraControllerTest, CameraWithoutParentStillTurns) {
	LogCapture log;
	Mouse* mouse = Mouse::getInstance();
	mouse->lastRawX = 0.0;
	auto camera = std::make_unique<MousePerspectiveCamera>();
	Keyboard::getInstance()->keyDownListener(265);
	mouse->lastRawX = 2.0;
	Step step;
	camera->update(&step);
	// Without a parent the update logs this warning and skips the move, yet it still applies
	// rotation: an x motion of 2 gives yaw −0.1.
	EXPECT_TRUE(log.has(LogLevel::Warning, "The list of parents was empty - Return nullptr"));
	EXPECT_NEAR(camera->yaw, -0.1f, 1e-6f);
	EXPECT_EQ(camera->childTransform->translation, glm::vec3(0.0f));
}
