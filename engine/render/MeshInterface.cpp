#include "render/MeshInterface.h"

#include "core/Log.h"
#include "core/RenderOptions.h"
#include "render/GLState.h"
#include "render/Shader.h"
#include "render/Texture.h"

#include <exception>

namespace {

// The first invalid GL object of the three, as its warning text; null when all are valid.
// Ids of 0 count as valid only when `zeroIsValid` (a mesh that never had them).
const char* invalidObject(GLuint vao, GLuint vbo, GLuint ibo, bool zeroIsValid) {
	if (!(zeroIsValid && vao == 0) && glIsVertexArray(vao) != GL_TRUE) {
		return "Mesh VAO is invalid";
	}
	if (!(zeroIsValid && vbo == 0) && glIsBuffer(vbo) != GL_TRUE) {
		return "Mesh VBO is invalid";
	}
	if (!(zeroIsValid && ibo == 0) && glIsBuffer(ibo) != GL_TRUE) {
		return "Mesh IBO is invalid";
	}
	return nullptr;
}

} // namespace

MeshInterface::MeshInterface(GLenum drawModeIn, bool autoReleaseIn) : NodeResource(autoReleaseIn), drawMode(drawModeIn) {
	MeshInterface::load();
	MeshInterface::uploadIfDirty();
}

MeshInterface::~MeshInterface() {
	const bool anyObject = vao != 0 || vbo != 0 || ibo != 0;
	const char* invalid = anyObject ? invalidObject(vao, vbo, ibo, true) : nullptr;
	if (invalid != nullptr) {
		// Someone else's names (or no context): deleting them could destroy objects that are
		// still in use.
		try {
			logWarning(invalid);
		} catch (const std::exception&) {
			// A destructor must not throw, even with warnings switched to exceptions.
		}
	} else {
		deleteObjects();
	}
	// The references are the mesh's own, whatever became of its GL names.
	for (Texture* texture : textures) {
		NodeResource::release(texture);
	}
	textures.clear();
}

void MeshInterface::deleteObjects() {
	if (ibo != 0) {
		glDeleteBuffers(1, &ibo);
	}
	if (vbo != 0) {
		glDeleteBuffers(1, &vbo);
	}
	if (vao != 0) {
		glDeleteVertexArrays(1, &vao);
	}
}

void MeshInterface::uploadIfDirty() {
	// Without buffers there is nothing to upload into; the lists wait for the next load.
	if (!dirty || vbo == 0 || ibo == 0) {
		return;
	}
	const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
	// Vertex array 0 first, so the element-buffer binding of no mesh's array object changes.
	glBindVertexArray(0);
	glBindBuffer(GL_ARRAY_BUFFER, vbo);
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
		bufferUsage);
	uploadIndicesIfChanged();
	dirty = false;
	glBindVertexArray(savedVao);
}

void MeshInterface::uploadIndicesIfChanged() {
	if (indexBufferFilled && indices == uploadedIndices) {
		return;
	}
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
	glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
		bufferUsage);
	uploadedIndices = indices;
	indexBufferFilled = true;
}

void MeshInterface::load() {
	if (!loaded) {
		const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
		const GLuint savedArrayBuffer = currentBinding(GL_ARRAY_BUFFER_BINDING);
		const GLuint savedElementBuffer = currentBinding(GL_ELEMENT_ARRAY_BUFFER_BINDING);
		glBindVertexArray(0);
		glGenVertexArrays(1, &vao);
		glGenBuffers(1, &vbo);
		glGenBuffers(1, &ibo);
		for (Texture* texture : textures) {
			texture->asLoadable->load();
		}
		// Binding the index buffer while the array object is bound attaches it to that object.
		glBindVertexArray(vao);
		glBindBuffer(GL_ARRAY_BUFFER, vbo);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
		glBindVertexArray(savedVao);
		glBindBuffer(GL_ARRAY_BUFFER, savedArrayBuffer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, savedElementBuffer);
		uploadIfDirty();
	}
	NodeLoadable::load();
}

void MeshInterface::unload() {
	if (loaded) {
		glDeleteBuffers(1, &ibo);
		glDeleteBuffers(1, &vbo);
		glDeleteVertexArrays(1, &vao);
		for (Texture* texture : textures) {
			texture->asLoadable->unload();
		}
		vao = 0;
		vbo = 0;
		ibo = 0;
		dirty = true;
		indexBufferFilled = false;
	}
	NodeLoadable::unload();
}

bool MeshInterface::readyToDraw(Shader* shader) {
	load();
	uploadIfDirty();
	// Someone else may have deleted the names (or they belong to another context): only the
	// driver knows.
	if (const char* invalid = invalidObject(vao, vbo, ibo, false)) {
		logWarning(invalid);
		return false;
	}
	if (shader == nullptr) {
		logWarning("Mesh has no shader");
		return false;
	}
	// Never loaded or not linked: making that id current and uploading to it are GL errors.
	return shader->hasProgram();
}

void MeshInterface::applyTextureParameters() {
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

void MeshInterface::drawElements() {
	const GLsizei count = static_cast<GLsizei>(indices.size());
	glDrawRangeElements(drawMode, 0, static_cast<GLuint>(count), count, GL_UNSIGNED_INT, nullptr);
}

void MeshInterface::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	Shader* shader = renderOptions->shader;
	if (!visible || !readyToDraw(shader)) {
		return;
	}

	const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
	glBindVertexArray(vao);
	glUseProgram(static_cast<GLuint>(shader->programId));
	// Uploads the uniforms and binds this mesh's textures to units 0, 1, ...
	shader->clean(matrixStack, renderOptions, this);

	// On the texture that clean bound last, in the active unit. A mesh without textures samples
	// none: its filters would land on whatever texture an earlier draw left bound.
	if (!textures.empty()) {
		applyTextureParameters();
	}
	drawElements();
	glBindVertexArray(savedVao);
}

void MeshInterface::bindVertexAttributes(Shader* shader) {
	const GLsizei stride = static_cast<GLsizei>(sizeof(Vertex));
	bindVertexAttribute(shader->positionLocation, 3, offsetof(Vertex, x), vao, vbo, stride);
	bindVertexAttribute(shader->colorLocation, 4, offsetof(Vertex, red), vao, vbo, stride);
	bindVertexAttribute(shader->normalsLocation, 3, offsetof(Vertex, nx), vao, vbo, stride);
	bindVertexAttribute(shader->uvsLocation, 2, offsetof(Vertex, u), vao, vbo, stride);
}

void MeshInterface::addTexture(Texture* texture) {
	texture->referenceCount += 1;
	textures.push_back(texture);
}

void MeshInterface::removeTexture() {
	if (textures.empty()) {
		return;
	}
	Texture* first = textures.front();
	textures.erase(textures.begin());
	NodeResource::release(first);
}

void MeshInterface::clearTextures() {
	while (!textures.empty()) {
		Texture* last = textures.back();
		textures.pop_back();
		NodeResource::release(last);
	}
}

void MeshInterface::setNormal(size_t index, float nx, float ny, float nz) {
	if (index >= vertices.size()) {
		return;
	}
	vertices[index].nx = nx;
	vertices[index].ny = ny;
	vertices[index].nz = nz;
	dirty = true;
}

void MeshInterface::setUV(size_t index, float u, float v) {
	if (index >= vertices.size()) {
		return;
	}
	vertices[index].u = u;
	vertices[index].v = v;
	dirty = true;
}

void MeshInterface::appendMesh(MeshInterface* other) {
	const uint32_t offset = static_cast<uint32_t>(vertices.size());
	// Copied first: appending a mesh to itself must read the lists as they were.
	const std::vector<Vertex> otherVertices = other->vertices;
	const std::vector<uint32_t> otherIndices = other->indices;
	vertices.insert(vertices.end(), otherVertices.begin(), otherVertices.end());
	for (uint32_t index : otherIndices) {
		indices.push_back(index + offset);
	}
	dirty = true;
}

void bindVertexAttribute(GLint location, GLint size, size_t offset, GLuint vao, GLuint vbo, GLsizei stride) {
	if (location < 0) {
		return;
	}
	const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
	glBindVertexArray(vao);
	glBindBuffer(GL_ARRAY_BUFFER, vbo);
	glEnableVertexAttribArray(static_cast<GLuint>(location));
	glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
		reinterpret_cast<const void*>(offset));
	glBindVertexArray(savedVao);
}
