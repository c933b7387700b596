#pragma once

#include <cstddef>

// One vertex exactly as it lies in a mesh's vertex buffer: twelve floats, no padding.
struct Vertex {
	float x, y, z;
	float red, green, blue, alpha;
	float nx, ny, nz;
	float u, v;

	// A position alone: white and opaque, zero normal, texture coordinates (0, 0).
	Vertex(float xIn = 0.0f, float yIn = 0.0f, float zIn = 0.0f)
		: x(xIn), y(yIn), z(zIn),
		  red(1.0f), green(1.0f), blue(1.0f), alpha(1.0f),
		  nx(0.0f), ny(0.0f), nz(0.0f),
		  u(0.0f), v(0.0f) {}

	Vertex(float xIn, float yIn, float zIn, float redIn, float greenIn, float blueIn, float alphaIn,
		float nxIn, float nyIn, float nzIn, float uIn, float vIn)
		: x(xIn), y(yIn), z(zIn),
		  red(redIn), green(greenIn), blue(blueIn), alpha(alphaIn),
		  nx(nxIn), ny(nyIn), nz(nzIn),
		  u(uIn), v(vIn) {}
};

// The attribute pointers of MeshInterface::bindVertexAttributes rely on this layout.
static_assert(sizeof(Vertex) == 48, "Vertex must be twelve packed floats");
static_assert(offsetof(Vertex, x) == 0, "position at byte 0");
static_assert(offsetof(Vertex, red) == 12, "colour at byte 12");
static_assert(offsetof(Vertex, nx) == 28, "normal at byte 28");
static_assert(offsetof(Vertex, u) == 40, "texture coordinates at byte 40");
