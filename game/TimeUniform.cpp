/*
 * Sets a shader's "time" uniform, keeping its location until the program id changes or forget
 * clears it.
 */
#include "TimeUniform.h"

#include "render/Shader.h"

void TimeUniform::set(Shader* shader, float seconds) {
	if (shader == nullptr || !shader->hasProgram()) {
		return;
	}
	const GLuint current = static_cast<GLuint>(shader->programId);
	glUseProgram(current);
	// A different program id means the cached location is stale.
	if (current != program) {
		location = glGetUniformLocation(current, "time");
		program = current;
	}
	if (location != -1) {
		glUniform1f(location, seconds);
	}
}

void TimeUniform::forget() {
	program = 0;
	location = -1;
}
