#pragma once

#include "core/Entity.h"

#include <glm/mat4x4.hpp>

// A scene-graph entity that supplies the view and projection matrices a scene is drawn with.
class Camera : public Entity {
public:
	virtual glm::mat4 getViewMatrix() = 0;
	virtual glm::mat4 getProjectionMatrix(float width, float height) = 0;
};
