/*
 * Perspective projection with eased turning: update records the orientation the frame starts from,
 * and setOrientation slerps from it toward the requested one.
 */
#include "render/PerspectiveCamera.h"

#include "core/Step.h"
#include "core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 PerspectiveCamera::getProjectionMatrix(float width, float height) {
	// fieldOfView is in degrees and is converted to radians here.
	return glm::perspective(fieldOfView * 0.017453292f, width / height, nearClip, farClip);
}

void PerspectiveCamera::setOrientation(const glm::quat& orientation) {
	glm::quat applied;
	// Example: interpolation 0.15 with a correction of 1 turns 15% of the way toward the target
	// per call.
	if (interpolation == 0.0f) {
		applied = lastOrientation;
	} else if (interpolation == 1.0f) {
		applied = orientation;
	} else {
		float t = static_cast<float>(interpolation * deltaTimeCorrection);
		applied = glm::slerp(lastOrientation, orientation, t);
	}
	Camera::setOrientation(applied);
}

void PerspectiveCamera::update(Step* step) {
	lastOrientation = childTransform->orientation;
	Camera::update(step);
}
