#pragma once

// Shared pieces of the mesh and drawable tests: generated shaders and where the texels of a
// small image land in the window.

#include "Compare.h"
#include "DrawGLTest.h"
#include "TestTextures.h"

#include "render/ComponentShaderBase.h"
#include "render/MeshInterface.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"

namespace meshtest {

// Builds the component list the callback appends, compiles and loads it.
template <typename Build>
ComponentShaderBase* makeShader(Build build) {
	auto* shader = new ComponentShaderBase();
	build(shader);
	shader->compileShader();
	shader->load();
	return shader;
}

// MVP and texture: the list most drawables use.
inline ComponentShaderBase* texturedShader(float threshold = -1.0f) {
	return makeShader([threshold](ComponentShaderBase* s) {
		s->components.push_back(new ShaderComponentMVP(s));
		s->components.push_back(new ShaderComponentTexture(s, threshold));
	});
}

// An unloaded mesh: no GL objects, its vertex and index lists kept for the next load.
inline void expectUnloaded(const MeshInterface& mesh, size_t vertices, size_t indices) {
	EXPECT_FALSE(mesh.loaded);
	EXPECT_EQ(mesh.vao, 0u);
	EXPECT_EQ(mesh.vbo, 0u);
	EXPECT_EQ(mesh.ibo, 0u);
	EXPECT_EQ(mesh.vertices.size(), vertices);
	EXPECT_EQ(mesh.indices.size(), indices);
}

// Centres of the four quadrants of the 64 x 64 window, as texel (column, row) of a 2 x 2 image
// drawn on a full-window plane: row 0 is at the top.
struct Quadrant {
	int x;
	int y;
	int column;
	int row;
};
constexpr Quadrant QUADRANTS[4] = {{16, 48, 0, 0}, {48, 48, 1, 0}, {16, 16, 0, 1}, {48, 16, 1, 1}};

} // namespace meshtest
