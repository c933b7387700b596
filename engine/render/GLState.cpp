#include "render/GLState.h"

// Asked of the platform's GL binding itself: GLFW's own question needs GLFW started.
#ifdef _WIN32
#include <windows.h>
#else
#include <GL/glx.h>
#endif

GLint currentInteger(GLenum what) {
	GLint value = 0;
	glGetIntegerv(what, &value);
	return value;
}

GLuint currentBinding(GLenum binding) {
	return static_cast<GLuint>(currentInteger(binding));
}

bool glContextCurrent() {
#ifdef _WIN32
	return wglGetCurrentContext() != nullptr;
#else
	return glXGetCurrentContext() != nullptr;
#endif
}
