#include "render/RenderSurface.h"

#include "core/Log.h"
#include "render/Shader.h"

RenderSurface::RenderSurface(Shader* shaderIn, bool autoReleaseIn) : MeshInterface(GL_QUADS, autoReleaseIn) {
	vertices.emplace_back(-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
	vertices.emplace_back(1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
	vertices.emplace_back(1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
	vertices.emplace_back(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
	indices = {0, 1, 2, 3};
	dirty = true;
	uploadIfDirty();

	shader = shaderIn;
	if (shader != nullptr) {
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
		glUseProgram(static_cast<GLuint>(shader->programId > 0 ? shader->programId : 0));
	}
	glGenVertexArrays(1, &vao);
	glBindVertexArray(vao);
	glGenBuffers(1, &vbo);
	glBindBuffer(GL_ARRAY_BUFFER, vbo);
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), bufferUsage);
	glGenBuffers(1, &ibo);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
	glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
		bufferUsage);
	dirty = false;
	if (shader != nullptr) {
		bindVertexAttributes(shader);
	}
	glBindVertexArray(0);
	NodeLoadable::load();
}

void RenderSurface::unload() {
	if (loaded) {
		glDeleteBuffers(1, &ibo);
		glDeleteBuffers(1, &vbo);
		glDeleteVertexArrays(1, &vao);
		ibo = 0;
		vbo = 0;
		vao = 0;
		// The next load uploads the kept lists again.
		dirty = true;
		if (shader != nullptr) {
			shader->unload();
		}
	}
	NodeLoadable::unload();
}

void RenderSurface::render(GLuint textureId) {
	load();
	uploadIfDirty();
	if (glIsVertexArray(vao) != GL_TRUE) {
		logWarning("Mesh VAO is invalid");
		return;
	}
	if (glIsBuffer(vbo) != GL_TRUE) {
		logWarning("Mesh VBO is invalid");
		return;
	}
	if (glIsBuffer(ibo) != GL_TRUE) {
		logWarning("Mesh IBO is invalid");
		return;
	}
	if (shader == nullptr) {
		logWarning("Mesh has no shader");
		return;
	}

	// The quad is already in clip space: the owner uploads any uniforms of its own.
	glUseProgram(static_cast<GLuint>(shader->programId > 0 ? shader->programId : 0));
	glBindVertexArray(vao);

	glDisable(GL_BLEND);
	const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
	if (depthTest) {
		glDisable(GL_DEPTH_TEST);
	}

	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, textureId);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);

	uploadIfDirty();
	if (minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_LINEAR_MIPMAP_NEAREST ||
		minFilter == GL_NEAREST_MIPMAP_LINEAR || minFilter == GL_LINEAR_MIPMAP_LINEAR) {
		glGenerateMipmap(GL_TEXTURE_2D);
	}

	const auto count = static_cast<GLsizei>(indices.size());
	glDrawRangeElements(drawMode, 0, static_cast<GLuint>(count), count, GL_UNSIGNED_INT, nullptr);

	if (depthTest) {
		glEnable(GL_DEPTH_TEST);
	}
	glEnable(GL_BLEND);
	glBindVertexArray(0);
}
