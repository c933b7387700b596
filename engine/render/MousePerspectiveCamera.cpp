/*
 * Creates the camera's controller and adds it under the camera's child transform.
 */
#include "render/MousePerspectiveCamera.h"

#include "core/Transform.h"
#include "render/CameraController.h"

MousePerspectiveCamera::MousePerspectiveCamera() : controller(new CameraController(this)) {
	childTransform->addChild(controller, true);
}
