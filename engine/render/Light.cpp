#include "render/Light.h"

Light::Light(glm::vec3 intensitiesIn, float ambientCoefficientIn, float attenuationIn, float cutoffIn,
	float coneAngleIn, glm::vec3 coneDirectionIn)
	: position(computeWorldPosition(0)),
	  intensities(intensitiesIn),
	  ambientCoefficient(ambientCoefficientIn),
	  attenuation(attenuationIn),
	  cutoff(cutoffIn),
	  coneAngle(coneAngleIn),
	  coneDirection(coneDirectionIn) {}

void Light::update(Step* step) {
	const glm::vec3 p = computeWorldPosition(0);
	// Written out so that a coordinate that is not a number always counts as a move.
	if (p.x != position.x || p.y != position.y || p.z != position.z) {
		position = p;
		lightDirty = true;
	}
	Entity::update(step);
}

void Light::unload() {
	lightDirty = true;
}
