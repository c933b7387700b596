#pragma once

#include <GL/glew.h>

// Sets the GL line width for a draw of wide lines and gives the caller's width back when it goes,
// also when the draw throws (see GLState.h).
class LineWidthOverride {
public:
	explicit LineWidthOverride(GLfloat width);
	~LineWidthOverride();
	LineWidthOverride(const LineWidthOverride&) = delete;
	LineWidthOverride& operator=(const LineWidthOverride&) = delete;

private:
	GLfloat saved = 1.0f;
};
