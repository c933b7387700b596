#pragma once

#include "core/NodeChild.h"
#include "core/NodeRenderable.h"
#include "core/NodeResource.h"
#include "render/Vertex.h"

#include <GL/glew.h>
#include <cstddef>
#include <cstdint>
#include <vector>

class Shader;
class Texture;

// The GPU mesh of every drawable: vertex and index lists kept on the CPU, mirrored into one
// vertex array object with a vertex and an index buffer, and the textures it is drawn with.
// The constructor creates the GL objects, so a GL context must be current.
class MeshInterface : public virtual NodeRenderable, public NodeResource, public virtual NodeChild {
public:
	// Vertices or indices changed since the last upload.
	bool dirty = true;
	// In texture-unit order; each entry holds one reference.
	std::vector<Texture*> textures;
	std::vector<Vertex> vertices;
	std::vector<uint32_t> indices;
	// Applied to the active unit's texture before every draw of a mesh with textures: they belong
	// to the mesh, not the texture.
	GLint wrapMode = GL_REPEAT;
	GLint magFilter = GL_LINEAR;
	GLint minFilter = GL_LINEAR_MIPMAP_LINEAR;
	GLuint vao = 0;
	GLuint vbo = 0;
	GLuint ibo = 0;
	GLenum bufferUsage = GL_STATIC_DRAW;
	GLenum drawMode;

	explicit MeshInterface(GLenum drawMode, bool autoRelease = true);
	~MeshInterface() override;

	// Replaces the vertex buffer, and the index buffer when its list changed, with the CPU lists
	// when dirty; restores the vertex array binding.
	virtual void uploadIfDirty();

	void load() override;
	// Drops the GL objects and keeps the lists; the next load rebuilds the same mesh.
	void unload() override;
	// Draws with the shader the render options name (the drawable owning the mesh sets it);
	// nothing when that shader has no linked program. Restores the vertex array binding; leaves
	// the program, the active unit and its textures as the draw set them (see GLState.h).
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;

	// Points the shader's four attribute locations at the Vertex fields. Repeat after every reload.
	void bindVertexAttributes(Shader* shader);

	// Keeps a reference; the texture is loaded with the mesh.
	void addTexture(Texture* texture);
	// Releases the first texture; the others move forward.
	void removeTexture();
	// Releases every texture, last first.
	void clearTextures();
	void setNormal(size_t index, float nx, float ny, float nz);
	void setUV(size_t index, float u, float v);
	// Appends the other mesh's vertices and its indices shifted past this mesh's vertices.
	void appendMesh(MeshInterface* other);

protected:
	// Loads and uploads as needed. False when a GL object is not there (warned, naming it), when
	// there is no shader (warned) or when the shader has no linked program (silently).
	bool readyToDraw(Shader* shader);
	// The mesh's wrap mode and filters on GL_TEXTURE_2D of the active unit.
	void applyTextureParameters();
	// Every index, from the bound vertex array object.
	void drawElements();

private:
	// What the index buffer holds. Most changes move vertices only (the road scrolls its texture
	// coordinates every frame), and an unchanged index list is not uploaded again.
	std::vector<uint32_t> uploadedIndices;
	bool indexBufferFilled = false;

	// With vertex array 0 bound.
	void uploadIndicesIfChanged();
	// The vertex array and its buffers (ids of 0 are skipped).
	void deleteObjects();
};

// Points one attribute of `vao` at `vbo`; a location of -1 (not in the program) does nothing.
// The vertex array binding is restored; GL_ARRAY_BUFFER stays on `vbo`.
void bindVertexAttribute(GLint location, GLint size, size_t offset, GLuint vao, GLuint vbo, GLsizei stride);
