#pragma once

#include "render/Camera.h"

// A camera with a perspective projection whose orientation can follow its target gradually.
class PerspectiveCamera : public Camera {
public:
	// Share of the way toward a new orientation taken per frame (scaled by the frame's
	// correction): 1 turns at once, 0 never turns.
	float interpolation = 0.15f;
	glm::quat lastOrientation{1.0f, 0.0f, 0.0f, 0.0f};

	PerspectiveCamera() = default;

	glm::mat4 getProjectionMatrix(float width, float height) override;
	void setOrientation(const glm::quat& orientation) override;
	void update(Step* step) override;
};
