/*
 * Plain per-frame render state handed down the draw; Scene points lights at its own list and reads
 * the viewport for the camera projection.
 */
#pragma once

#include "core/Node.h"

#include <cstdint>
#include <vector>

class Light;
class Shader;

// Per-frame render state, created fresh for each drawn frame.
class RenderOptions : public Node {
public:
	std::vector<Light*>* lights = nullptr;
	Shader* shader = nullptr;
	Shader* overrideShader = nullptr;
	bool alphaEnabled = true;
	bool depthEnabled = true;
	struct Viewport {
		int32_t x = 0, y = 0, width = 1, height = 1;
	} viewport;
	struct Colour {
		float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
	} clearColour;
};
