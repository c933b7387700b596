#pragma once

#include "core/RenderOptions.h"

#include <GL/glew.h>

// Sets the clear colour for an offscreen pass and gives the caller's back when it goes: the
// caller's frame may clear again and expects its own colour (see GLState.h).
class ClearColourOverride {
public:
	explicit ClearColourOverride(const RenderOptions::Colour& colour);
	~ClearColourOverride();
	ClearColourOverride(const ClearColourOverride&) = delete;
	ClearColourOverride& operator=(const ClearColourOverride&) = delete;

private:
	GLfloat saved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
