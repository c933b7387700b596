#pragma once

#include "core/Entity.h"

#include <cstdint>
#include <glm/vec3.hpp>

// A light placed in the scene tree; its fields mirror one element of the GLSL array "lights".
// Whoever changes a field other than the position sets `lightDirty` so the change is uploaded.
class Light : public Entity {
public:
	// World position (or, for a directional light, the direction towards it).
	glm::vec3 position;
	// The light's fields must be uploaded at the next light upload.
	bool lightDirty = true;
	// 1: directional; anything else: a point light with an optional cone.
	int32_t type = 0;
	glm::vec3 intensities;
	float ambientCoefficient;
	float attenuation;
	// Above 0: the radius of the cutoff falloff.
	float cutoff;
	// Half-angle of the cone, in degrees.
	float coneAngle;
	glm::vec3 coneDirection;

	Light(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff, float coneAngle,
		glm::vec3 coneDirection);

	// Follows the light's world position and marks the light when it moved.
	void update(Step* step) override;
	// Only marks the light, so that reloaded programs receive it again.
	void unload() override;
};
