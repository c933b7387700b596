/*
 * A full-screen quad that draws a given texture through its shader, outside the scene graph. The
 * constructor builds and uploads the four corners at once, then loads and binds its shader, so a
 * GL context must be current. load and unload carry the shader along with the mesh objects, and
 * render sets up its own draw state.
 */
#include "render/RenderSurface.h"

#include "render/DepthTestOff.h"
#include "render/GLState.h"
#include "render/Shader.h"

RenderSurface::RenderSurface(Shader* shaderIn, bool autoReleaseIn) : MeshInterface(GL_QUADS, autoReleaseIn) {
	// The corners run clockwise from the top left; the last two values are the texture
	// coordinates, which put v = 0 along y = -1.
	vertices.emplace_back(-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
	vertices.emplace_back(1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
	vertices.emplace_back(1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
	vertices.emplace_back(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
	indices = {0, 1, 2, 3};
	dirty = true;
	uploadIfDirty();

	shader = shaderIn;
	if (shader != nullptr) {
		// This reference is given back by the NodeShadable destructor.
		++shader->referenceCount;
		if (!shader->loaded) {
			shader->load();
		}
		bindVertexAttributes(shader);
	}
}

RenderSurface::~RenderSurface() {
	RenderSurface::unload();
}

void RenderSurface::load() {
	if (loaded) {
		return;
	}
	if (shader != nullptr) {
		shader->load();
	}
	// New objects with the kept lists uploaded (unload marked them dirty).
	MeshInterface::load();
	if (shader != nullptr) {
		bindVertexAttributes(shader);
	}
}

void RenderSurface::unload() {
	// Only a loaded surface unloads its shader, so a repeated unload leaves the shader alone.
	if (loaded && shader != nullptr) {
		shader->unload();
	}
	MeshInterface::unload();
}

void RenderSurface::render(GLuint textureId) {
	if (!readyToDraw(shader)) {
		return;
	}

	// The quad is already in clip space: the owner uploads any uniforms of its own.
	const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
	glUseProgram(static_cast<GLuint>(shader->programId));
	glBindVertexArray(vao);

	glDisable(GL_BLEND);
	{
		// Leaving this block restores the depth test.
		const DepthTestOff depthTest;

		glActiveTexture(GL_TEXTURE0);
		glBindTexture(GL_TEXTURE_2D, textureId);
		applyTextureParameters();
		// Mipmapped minification reads levels that the texture's new contents do not yet have, so
		// they are rebuilt on every draw.
		if (minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_LINEAR_MIPMAP_NEAREST ||
			minFilter == GL_NEAREST_MIPMAP_LINEAR || minFilter == GL_LINEAR_MIPMAP_LINEAR) {
			glGenerateMipmap(GL_TEXTURE_2D);
		}
		drawElements();
	}
	glEnable(GL_BLEND);
	glBindVertexArray(savedVao);
}
