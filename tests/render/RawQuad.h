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
		float nx, ny, nz;
	};

	// Corners in the coordinates the program's matrices take; one colour and one normal for all
	// four corners.
	RawQuad(const Shader& shader, float x0, float y0, float x1, float y1, std::array<float, 4> colour,
		std::array<float, 3> normal = {0.0f, 0.0f, 1.0f}) {
		const auto [r, g, b, a] = colour;
		const auto [nx, ny, nz] = normal;
		const Vertex corners[4] = {
			{x0, y0, 0, r, g, b, a, 0, 0, nx, ny, nz},
			{x1, y0, 0, r, g, b, a, 1, 0, nx, ny, nz},
			{x0, y1, 0, r, g, b, a, 0, 1, nx, ny, nz},
			{x1, y1, 0, r, g, b, a, 1, 1, nx, ny, nz},
		};
		glGenVertexArrays(1, &vao);
		glGenBuffers(1, &vbo);
		glBindVertexArray(vao);
		glBindBuffer(GL_ARRAY_BUFFER, vbo);
		glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
		attribute(shader.positionLocation, 3, offsetof(Vertex, x));
		attribute(shader.colorLocation, 4, offsetof(Vertex, r));
		attribute(shader.uvsLocation, 2, offsetof(Vertex, u));
		attribute(shader.normalsLocation, 3, offsetof(Vertex, nx));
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
