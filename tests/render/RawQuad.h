#pragma once

#include "render/Shader.h"

#include <GL/glew.h>

#include <array>
#include <cstddef>

// A rectangle in raw GL buffers, wired to a shader's attribute locations, for drawing through a
// program without the engine's meshes.
class RawQuad {
public:
	struct Vertex {
		float x, y, z;
		float r, g, b, a;
		float u, v;
	};

	// Corners in the coordinates the program's matrices take; one colour for all four corners.
	RawQuad(const Shader& shader, float x0, float y0, float x1, float y1, std::array<float, 4> colour) {
		const Vertex corners[4] = {
			{x0, y0, 0, colour[0], colour[1], colour[2], colour[3], 0, 0},
			{x1, y0, 0, colour[0], colour[1], colour[2], colour[3], 1, 0},
			{x0, y1, 0, colour[0], colour[1], colour[2], colour[3], 0, 1},
			{x1, y1, 0, colour[0], colour[1], colour[2], colour[3], 1, 1},
		};
		glGenVertexArrays(1, &vao);
		glGenBuffers(1, &vbo);
		glBindVertexArray(vao);
		glBindBuffer(GL_ARRAY_BUFFER, vbo);
		glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
		attribute(shader.positionLocation, 3, offsetof(Vertex, x));
		attribute(shader.colorLocation, 4, offsetof(Vertex, r));
		attribute(shader.uvsLocation, 2, offsetof(Vertex, u));
		glBindVertexArray(0);
	}

	~RawQuad() {
		glDeleteBuffers(1, &vbo);
		glDeleteVertexArrays(1, &vao);
	}

	RawQuad(const RawQuad&) = delete;
	RawQuad& operator=(const RawQuad&) = delete;

	// Draws with whatever program is current.
	void draw() {
		glBindVertexArray(vao);
		glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		glBindVertexArray(0);
	}

private:
	static void attribute(GLint location, GLint size, size_t offset) {
		if (location < 0) {
			return;
		}
		glEnableVertexAttribArray(static_cast<GLuint>(location));
		glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
			reinterpret_cast<const void*>(offset));
	}

	GLuint vao = 0;
	GLuint vbo = 0;
};
