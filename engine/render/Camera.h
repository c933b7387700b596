#pragma once

#include "core/Entity.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// A scene-graph entity that supplies the view and projection matrices a scene is drawn with.
// Its orientation is kept as yaw, pitch and roll in degrees; each update turns the local axes
// with it and the view looks from the world position along the turned forward axis.
class Camera : public Entity {
public:
	glm::vec3 forwardVector{1.0f, 0.0f, 0.0f};
	glm::vec3 forwardVectorRotated{1.0f, 0.0f, 0.0f};
	glm::vec3 upVector{0.0f, 1.0f, 0.0f};
	glm::vec3 upVectorRotated{0.0f, 1.0f, 0.0f};
	glm::vec3 rightVector{0.0f, 0.0f, 1.0f};
	glm::vec3 rightVectorRotated{0.0f, 0.0f, 1.0f};
	// Vertical field of view in degrees.
	float fieldOfView = 60.0f;
	// Degrees about the right, up and forward axes.
	float pitch = 0.0f;
	float yaw = 0.0f;
	float roll = 0.0f;
	float nearClip = 1.0f;
	float farClip = 100.0f;
	glm::vec3 lookAtSpot{0.0f, 0.0f, 1.0f};
	// World position of the child Transform at the last update.
	glm::vec3 worldPosition{0.0f, 0.0f, 0.0f};

	Camera() = default;

	virtual glm::mat4 getViewMatrix();
	virtual glm::mat4 getProjectionMatrix(float width, float height) = 0;
	// Screen pixels from the bottom-left corner; z is the clip-space depth, not divided by w.
	virtual glm::vec3 worldToScreen(float x, float y, float z, unsigned width, unsigned height);
	// x and y are fractions of the viewport from its bottom-left corner, z the depth fraction;
	// each is clamped to [0, 1].
	virtual glm::vec3 screenToWorld(float x, float y, float z, float width, float height);
	virtual void setOrientation(const glm::quat& orientation);
	virtual void rotateVectors(const glm::quat& orientation);

	// identity x yaw about up x pitch about right x roll about forward.
	glm::quat computeOrientation() const;

	void update(Step* step) override;
};
