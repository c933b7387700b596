#pragma once

#include "render/ComponentShaderBase.h"

class ShaderComponentText;

// The ready-made text shader: text, MVP and depth offset, compiled and loaded when built (a GL
// context must be current).
class ComponentShaderText : public ComponentShaderBase {
public:
	// Set the text colour here, then call its makeDirty.
	ShaderComponentText* textComponent;

	ComponentShaderText();
};
