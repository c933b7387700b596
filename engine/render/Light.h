#pragma once

#include "core/Entity.h"

// A light placed in the scene tree; its fields mirror one element of the GLSL array "lights".
class Light : public Entity {
public:
	// The light's fields must be uploaded at the next light upload.
	bool lightDirty = true;
};
