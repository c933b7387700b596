#pragma once

#include "render/PerspectiveCamera.h"

class CameraController;

// A perspective camera moved with the arrow keys and turned with the mouse (a debug camera).
class MousePerspectiveCamera : public PerspectiveCamera {
public:
	// Lives in the camera's child tree: updated with it and deleted with it.
	CameraController* controller;

	MousePerspectiveCamera();
};
