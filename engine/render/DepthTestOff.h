#pragma once

#include <GL/glew.h>

// Switches GL_DEPTH_TEST off for a draw that goes over everything drawn so far, and switches it
// back on when it goes if it was on: the rest of the frame keeps the depth test it had (see
// GLState.h).
class DepthTestOff {
public:
	DepthTestOff();
	~DepthTestOff();
	DepthTestOff(const DepthTestOff&) = delete;
	DepthTestOff& operator=(const DepthTestOff&) = delete;

private:
	const bool wasOn;
};
