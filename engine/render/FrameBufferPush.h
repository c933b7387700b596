#pragma once

#include <GL/glew.h>

// Pushes a framebuffer on FrameBufferInterface's stack for an offscreen pass and pops it when it
// goes, also when the pass throws: the caller's target is bound again (see GLState.h).
class FrameBufferPush {
public:
	explicit FrameBufferPush(GLuint framebufferId);
	~FrameBufferPush();
	FrameBufferPush(const FrameBufferPush&) = delete;
	FrameBufferPush& operator=(const FrameBufferPush&) = delete;
};
