/*
 * A light whose fixed arguments, 360 and a zero vector, make its cone the whole sphere; the other
 * values pass through.
 */
#include "render/PointLight.h"

PointLight::PointLight(glm::vec3 intensitiesIn, float ambientCoefficientIn, float attenuationIn, float cutoffIn)
	: Light(intensitiesIn, ambientCoefficientIn, attenuationIn, cutoffIn, 360.0f, glm::vec3(0.0f)) {}
