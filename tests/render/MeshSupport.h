#pragma once

// Shared pieces of the mesh and drawable tests: generated shaders, small textures made in
// memory, and pixel comparison with a rounding tolerance.

#include "GLTest.h"

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "render/ComponentShaderBase.h"
#include "render/ProgrammaticTexture.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace meshtest {

using Pixel = std::array<uint8_t, 4>;

inline std::string describe(const Pixel& p) {
	return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", "
		+ std::to_string(p[3]) + ")";
}

// Equal within 2 per channel: blending and float-to-byte rounding differ by one.
inline ::testing::AssertionResult near(const Pixel& actual, const Pixel& expected) {
	for (int i = 0; i < 4; ++i) {
		if (std::abs(int(actual[i]) - int(expected[i])) > 2) {
			return ::testing::AssertionFailure() << "got " << describe(actual) << ", expected " << describe(expected);
		}
	}
	return ::testing::AssertionSuccess();
}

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

// A width x height texture of the given bytes (row 0 first), uploaded without mipmaps.
inline ProgrammaticTexture* memoryTexture(int width, int height, int channels, const std::vector<uint8_t>& bytes) {
	auto* texture = new ProgrammaticTexture(false);
	texture->width = width;
	texture->height = height;
	texture->channels = channels;
	texture->numPixels = width * height;
	texture->numBytes = width * height * channels;
	auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size()));
	std::memcpy(copy, bytes.data(), bytes.size());
	texture->setData(copy);
	return texture;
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
