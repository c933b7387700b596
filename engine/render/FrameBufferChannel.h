#pragma once

#include <GL/glew.h>
#include <cstdint>

// One attachment of a framebuffer: a texture or a renderbuffer.
struct FrameBufferChannel {
	// The kinds of `type`.
	static constexpr int32_t TEXTURE = 0;
	static constexpr int32_t RENDERBUFFER = 1;

	int32_t type;
	// Storage format of the texture or renderbuffer, and the format of the pixel read-back.
	GLenum internalFormat;
	// Bytes per pixel of the read-back.
	int32_t channelCount;
	GLenum attachment;
	// Pixel type and format handed to glTexImage2D (no data is uploaded).
	GLenum dataType;
	GLenum format;
	// 0 while unloaded.
	GLuint id = 0;
};
