#pragma once

#include <GL/glew.h>

// Binds a texture to GL_TEXTURE_2D of the active unit for an upload or a read-back, with tightly
// packed rows, and gives back the caller's binding and alignment when it goes (see GLState.h).
class TextureTransferState {
public:
	// `alignment` is GL_UNPACK_ALIGNMENT for an upload, GL_PACK_ALIGNMENT for a read-back.
	TextureTransferState(GLenum alignment, GLuint texture);
	~TextureTransferState();
	TextureTransferState(const TextureTransferState&) = delete;
	TextureTransferState& operator=(const TextureTransferState&) = delete;

private:
	GLenum alignmentName;
	GLint previousAlignment;
	GLuint previousTexture;
};
