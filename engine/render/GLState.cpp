#include "render/GLState.h"

GLint currentInteger(GLenum what) {
	GLint value = 0;
	glGetIntegerv(what, &value);
	return value;
}

GLuint currentBinding(GLenum binding) {
	return static_cast<GLuint>(currentInteger(binding));
}
