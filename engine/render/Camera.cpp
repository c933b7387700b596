/*
 * Builds the view from the camera's child Transform and turned axes, and converts points between
 * world and screen with the subclass's projection. Each update recomputes the orientation from
 * yaw, pitch and roll, stores it on the child Transform, then reads the orientation back to turn
 * the axes and sets the eye and look-at spot. Callers reading worldPosition, lookAtSpot or the
 * rotated vectors see the values of the last update.
 */
#include "render/Camera.h"

#include "core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

glm::mat4 Camera::getViewMatrix() {
	return glm::lookAt(worldPosition, lookAtSpot, upVectorRotated);
}

glm::vec3 Camera::worldToScreen(float x, float y, float z, unsigned width, unsigned height) {
	// Projection times view, so a world point goes through the view first and the projection
	// second.
	glm::mat4 m = getProjectionMatrix(static_cast<float>(width), static_cast<float>(height)) * getViewMatrix();
	glm::vec4 c = m * glm::vec4(x, y, z, 1.0f);
	return glm::vec3((c.x / c.w + 1.0f) * static_cast<float>(width) * 0.5f,
	                 (c.y / c.w + 1.0f) * static_cast<float>(height) * 0.5f,
	                 c.z);
}

glm::vec3 Camera::screenToWorld(float x, float y, float z, float width, float height) {
	// Maps a fraction in [0, 1] to normalised device coordinates in [-1, 1]: 0.75 gives (0.75 -
	// 0.5) x 2 = 0.5, and 1.3 is clamped to 1, giving 1.
	auto toNdc = [](float v) { return (std::clamp(v, 0.0f, 1.0f) - 0.5f) * 2.0f; };
	glm::mat4 inverse = glm::inverse(getProjectionMatrix(width, height) * getViewMatrix());
	glm::vec4 p = inverse * glm::vec4(toNdc(x), toNdc(y), toNdc(z), 1.0f);
	return glm::vec3(p) / p.w;
}

void Camera::setOrientation(const glm::quat& orientation) {
	childTransform->setOrientation(orientation);
}

void Camera::rotateVectors(const glm::quat& orientation) {
	forwardVectorRotated = orientation * forwardVector;
	upVectorRotated = orientation * upVector;
	rightVectorRotated = orientation * rightVector;
}

glm::quat Camera::computeOrientation() const {
	glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
	// Yaw is applied first and roll last, each about the unturned axis of this camera's own frame.
	q = glm::rotate(q, glm::radians(yaw), upVector);
	q = glm::rotate(q, glm::radians(pitch), rightVector);
	q = glm::rotate(q, glm::radians(roll), forwardVector);
	return q;
}

void Camera::update(Step* step) {
	setOrientation(computeOrientation());
	// The axes follow the orientation as the Transform holds it, not the freshly computed
	// quaternion.
	rotateVectors(childTransform->orientation);
	worldPosition = childTransform->computeWorldPosition(0);
	// The look-at spot is always one unit ahead along the turned forward axis.
	lookAtSpot = worldPosition + forwardVectorRotated;
	// The child tree (a mouse camera's controller among it) runs after the camera has turned.
	Entity::update(step);
}
