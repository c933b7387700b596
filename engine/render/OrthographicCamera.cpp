#include "render/OrthographicCamera.h"

#include <glm/gtc/matrix_transform.hpp>

OrthographicCamera::OrthographicCamera(float leftIn, float rightIn, float bottomIn, float topIn,
                                       float nearIn, float farIn)
	: left(leftIn), top(topIn), bottom(bottomIn), right(rightIn) {
	nearClip = nearIn;
	farClip = farIn;
	// Looking along +z puts the right axis along -x, hence the negated x extents below.
	yaw = -90.0f;
	// Axes and look-at spot must match the yaw before the first frame.
	Camera::update(nullptr);
}

glm::mat4 OrthographicCamera::getProjectionMatrix(float, float) {
	return glm::ortho(-left, -right, bottom, top, nearClip, farClip);
}
