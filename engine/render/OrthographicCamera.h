#pragma once

#include "render/Camera.h"

// A camera with an orthographic view volume (UI layers, render-to-texture, splash scenes).
// It looks along +z; world x from `left` to `right` and y from `bottom` to `top` fill the view.
class OrthographicCamera : public Camera {
public:
	float left;
	float top;
	float bottom;
	float right;

	OrthographicCamera(float left, float right, float bottom, float top, float nearClip, float farClip);

	// The viewport size is not used.
	glm::mat4 getProjectionMatrix(float width, float height) override;
};
