#pragma once

#include "core/NodeResource.h"
#include "render/FrameBufferChannel.h"

#include <GL/glew.h>
#include <cstdint>
#include <deque>
#include <vector>

// One GL framebuffer with its attachments. The GL objects exist from construction on (a current
// context is needed); unload drops them and keeps the description, load rebuilds them at the
// current width and height.
class FrameBufferInterface : public NodeResource {
public:
	// Names bound for drawing, innermost last; the window (0) lies below the first.
	static std::deque<GLuint> framebufferStack;

	GLuint framebufferId = 0;
	std::vector<FrameBufferChannel> channels;
	int32_t width;
	int32_t height;
	GLint magFilter = GL_LINEAR;
	GLint minFilter = GL_LINEAR;

	FrameBufferInterface(const std::vector<FrameBufferChannel>& channels, int32_t width, int32_t height, bool autoRelease);
	~FrameBufferInterface() override;

	// Restores the framebuffer and texture bindings it found (see GLState.h).
	void load() override;
	void unload() override;

	// A malloc'd copy of a texture channel's level 0, channelCount bytes per pixel, bottom row
	// first; the caller owns it. Restores the texture binding and pack alignment. Null for a channel that is missing, not a texture or not loaded.
	uint8_t* getPixelData(int32_t channelIndex);

	// Pushes `name` on the stack and binds it for reading and drawing.
	static void pushFramebufferStack(GLuint name);
	// Drops the innermost name and binds the one below it, or the window when none is left.
	static void popFramebufferStack();
};
