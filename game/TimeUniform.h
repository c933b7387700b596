#pragma once

#include <GL/glew.h>

class Shader;

// The float uniform "time" of a content shader, looked up once per program rather than every
// frame. A content shader may leave it out; then nothing is set.
class TimeUniform {
public:
	// When the shader has a program: makes it current and, when it has "time", sets it.
	void set(Shader* shader, float seconds);
	// The next set looks the uniform up again (the program is rebuilt after an unload).
	void forget();

private:
	GLint location = -1;
	GLuint program = 0;
};
