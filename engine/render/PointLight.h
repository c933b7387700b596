#pragma once

#include "render/Light.h"

// A light shining in every direction: its cone is the whole sphere.
class PointLight : public Light {
public:
	PointLight(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff);
};
