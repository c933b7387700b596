#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

struct GLFWwindow;

// The game's draw pattern on bare GL: a 64 x 64 offscreen picture with depth, shown as the
// largest centred square of the window. The pattern loops share it.
struct OffscreenPass {
	static const int SIDE = 64;
	GLuint colour = 0;
	GLuint frameBuffer = 0;
	GLuint show = 0;
	GLuint quad = 0;
	int windowWidth = 0;
	int windowHeight = 0;

	// Makes the target and the showing program for the window's size; false (with a line on
	// stderr) when incomplete.
	bool make(GLFWwindow* window);
	// Binds the target and clears it, depth test on.
	void begin() const;
	// Shows the picture in the window, cleared around it.
	void showCentred() const;
};

// A linked program with "aPosition" at attribute 0; ends the loop when linking fails.
GLuint linkBareProgram(const char* vertex, const char* fragment);
// A buffer holding one triangle of the given half size about the centre, for attribute 0.
GLuint triangleBuffer(float size);
