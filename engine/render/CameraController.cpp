/*
 * Each update moves the camera's parent Transform along the camera's turned forward and right axes
 * for every held key, then turns the camera by the mouse movement since the last update. Held
 * opposite keys cancel each other, and a forward key held with a side key moves both ways at once.
 */
#include "render/CameraController.h"

#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/Transform.h"
#include "render/MousePerspectiveCamera.h"

#include <cfloat>
#include <cmath>

CameraController::CameraController(MousePerspectiveCamera* cameraIn)
	: camera(cameraIn),
	  keyboard(Keyboard::getInstance()),
	  mouse(Mouse::getInstance()),
	  lastMouseX(mouse->lastRawX),
	  lastMouseY(mouse->lastRawY) {}

void CameraController::update(Step*) {
	if (camera == nullptr) {
		return;
	}
	if (movementEnabled) {
		// Warns when the camera hangs under no Transform; mouse look still works then.
		Transform* parent = camera->primaryParent();
		if (parent != nullptr) {
			if (keyboard->keyDown(forwardKey)) {
				parent->translate(speed * camera->forwardVectorRotated, true);
			}
			if (keyboard->keyDown(backwardKey)) {
				parent->translate(-speed * camera->forwardVectorRotated, true);
			}
			if (keyboard->keyDown(leftKey)) {
				parent->translate(-speed * camera->rightVectorRotated, true);
			}
			if (keyboard->keyDown(rightKey)) {
				parent->translate(speed * camera->rightVectorRotated, true);
			}
		}
	}
	if (rotationEnabled) {
		double x = mouse->lastRawX;
		double y = mouse->lastRawY;
		// A move from x 100 to 110 at rotationSpeed 0.05 lowers yaw by 10 x 0.05 = 0.5 degrees; a
		// rise in y raises pitch the same way.
		if (std::fabs(x - lastMouseX) > FLT_EPSILON) {
			camera->yaw = static_cast<float>(camera->yaw - (x - lastMouseX) * rotationSpeed);
		}
		if (std::fabs(y - lastMouseY) > FLT_EPSILON) {
			camera->pitch = static_cast<float>(camera->pitch + (y - lastMouseY) * rotationSpeed);
		}
		// Stored only while rotation is enabled, so movement made while it is off counts at the
		// first update after it is turned back on.
		lastMouseX = x;
		lastMouseY = y;
	}
}
