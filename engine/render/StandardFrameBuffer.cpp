#include "render/StandardFrameBuffer.h"

#include "core/WindowSize.h"

#include <GLFW/glfw3.h>

StandardFrameBuffer::StandardFrameBuffer(bool autoReleaseIn) : FrameBufferInterface({}, 1, 1, autoReleaseIn) {
	channels.push_back({FrameBufferChannel::TEXTURE, GL_RGBA, 4, GL_COLOR_ATTACHMENT0, GL_BYTE, GL_RGBA});
	channels.push_back({FrameBufferChannel::RENDERBUFFER, GL_DEPTH_COMPONENT, 1, GL_DEPTH_ATTACHMENT, 0, GL_DEPTH_COMPONENT});
	int windowWidth = width;
	int windowHeight = height;
	GLFWwindow* window = glfwGetCurrentContext();
	if (window != nullptr) {
		knownWindowSize(window, &windowWidth, &windowHeight);
	}
	width = windowWidth;
	height = windowHeight;
	// Rebuilt even when the size is unchanged (a 1 x 1 window): the first build had no attachments.
	unload();
	load();
}
