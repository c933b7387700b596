#pragma once

// Shared pieces of the content tests: drawing a catalogue texture to read its pixels back, and
// catalogue text built from entries.

#include "GLTest.h"

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "render/ComponentShaderBase.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"
#include "render/Texture.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contenttest {

// Draws the (loaded) texture over the whole viewport, row 0 at the top, one texel per sample
// (nearest), and reads the width x height window back, bottom row first. The texture keeps its
// GL object and its loaded state.
inline std::vector<uint8_t> drawTexture(Texture* texture, int width, int height) {
	auto* shader = new ComponentShaderBase();
	shader->components.push_back(new ShaderComponentMVP(shader));
	shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
	shader->compileShader();

	QuadMesh* plane = makePlaneMesh(true, 1.0f, 1.0f);
	plane->magFilter = GL_NEAREST;
	plane->minFilter = GL_NEAREST;
	plane->addTexture(texture);
	auto* entity = new MeshEntity(plane, shader, true);

	glViewport(0, 0, width, height);
	glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	MatrixStack stack;
	RenderOptions options;
	options.viewport = {0, 0, width, height};
	entity->render(&stack, &options);

	std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

	// Takes the mesh and the shader with it; the texture only loses the mesh's reference.
	delete entity;
	return pixels;
}

// An RGBA PNG of the given bytes (row 0 at the top).
inline void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
	ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0) << path;
}

// {"assets": [entries...]}
inline std::string catalogue(const std::vector<std::string>& entries) {
	std::string text = "{\"assets\": [";
	for (size_t i = 0; i < entries.size(); ++i) {
		text += (i > 0 ? ", " : "") + entries[i];
	}
	return text + "]}";
}

} // namespace contenttest
