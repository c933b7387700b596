#pragma once

#include "core/NodeChild.h"
#include "core/NodeUpdatable.h"

#include <cstdint>

class Keyboard;
class Mouse;
class MousePerspectiveCamera;

// Moves its camera's parent Transform with the arrow keys and turns the camera with the mouse.
class CameraController : public virtual NodeUpdatable, public virtual NodeChild {
public:
	bool movementEnabled = true;
	bool rotationEnabled = true;
	MousePerspectiveCamera* camera;
	int32_t forwardKey = 265;
	int32_t backwardKey = 264;
	int32_t leftKey = 263;
	int32_t rightKey = 262;
	// Distance moved per update while a key is held.
	float speed = 1.0f;
	// Degrees per unit of raw mouse movement.
	float rotationSpeed = 0.05f;
	Keyboard* keyboard;
	Mouse* mouse;
	double lastMouseX;
	double lastMouseY;

	explicit CameraController(MousePerspectiveCamera* camera);

	void update(Step* step) override;
};
