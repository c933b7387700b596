/*
 * Saves the GL clear colour, sets the given one, and puts the saved one back on destruction.
 */
#include "render/ClearColourOverride.h"

ClearColourOverride::ClearColourOverride(const RenderOptions::Colour& colour) {
	glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
	glClearColor(colour.r, colour.g, colour.b, colour.a);
}

ClearColourOverride::~ClearColourOverride() {
	glClearColor(saved[0], saved[1], saved[2], saved[3]);
}
