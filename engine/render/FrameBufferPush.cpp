/*
 * Scoped push of a framebuffer on the shared stack; destruction pops it back.
 */
#include "render/FrameBufferPush.h"

#include "render/FrameBufferInterface.h"

FrameBufferPush::FrameBufferPush(GLuint framebufferId) {
	FrameBufferInterface::pushFramebufferStack(framebufferId);
}

FrameBufferPush::~FrameBufferPush() {
	FrameBufferInterface::popFramebufferStack();
}
