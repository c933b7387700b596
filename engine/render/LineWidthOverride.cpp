/*
 * Swaps the GL line width for the object's lifetime, then restores it.
 */
#include "render/LineWidthOverride.h"

LineWidthOverride::LineWidthOverride(GLfloat width) {
	glGetFloatv(GL_LINE_WIDTH, &saved);
	glLineWidth(width);
}

LineWidthOverride::~LineWidthOverride() {
	glLineWidth(saved);
}
