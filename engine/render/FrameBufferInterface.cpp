/*
 * Builds a GL framebuffer and the texture or renderbuffer behind each channel, reads texture
 * channels back into memory, and keeps one shared stack of framebuffer bindings. Every binding
 * change goes through pushFramebufferStack and popFramebufferStack, so nested offscreen passes
 * each get back their caller's target. load binds its own framebuffer only while it attaches the
 * channels, then gives back both the framebuffer and the texture bindings it found.
 */
#include "render/FrameBufferInterface.h"

#include "core/Log.h"
#include "render/GLState.h"
#include "render/TextureTransferState.h"

#include <cstdlib>
#include <string>

// Shared by every instance and by FrameBufferPush; an empty stack means the window (name 0) is
// bound.
std::deque<GLuint> FrameBufferInterface::framebufferStack;

FrameBufferInterface::FrameBufferInterface(
	const std::vector<FrameBufferChannel>& channelsIn, int32_t widthIn, int32_t heightIn, bool autoReleaseIn)
	: NodeResource(autoReleaseIn), channels(channelsIn), width(widthIn), height(heightIn) {
	// Qualified, so this class's load runs even when a subclass overrides it.
	FrameBufferInterface::load();
}

FrameBufferInterface::~FrameBufferInterface() {
	FrameBufferInterface::unload();
}

void FrameBufferInterface::load() {
	if (loaded) {
		return;
	}
	glGenFramebuffers(1, &framebufferId);
	// Saved because each texture channel is bound while its storage is made; it is bound again
	// after the loop.
	const GLuint previousTexture = currentBinding(GL_TEXTURE_BINDING_2D);
	// Bound through the stack, so each glFramebufferTexture2D and glFramebufferRenderbuffer call
	// attaches to this framebuffer, and the pop restores whatever was bound before.
	pushFramebufferStack(framebufferId);
	for (FrameBufferChannel& channel : channels) {
		if (channel.type == FrameBufferChannel::TEXTURE) {
			glGenTextures(1, &channel.id);
			glBindTexture(GL_TEXTURE_2D, channel.id);
			// Storage only: a null pointer uploads no pixels.
			glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(channel.internalFormat), width, height, 0, channel.format,
				channel.dataType, nullptr);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
			glFramebufferTexture2D(GL_FRAMEBUFFER, channel.attachment, GL_TEXTURE_2D, channel.id, 0);
		} else if (channel.type == FrameBufferChannel::RENDERBUFFER) {
			glGenRenderbuffers(1, &channel.id);
			glBindRenderbuffer(GL_RENDERBUFFER, channel.id);
			glRenderbufferStorage(GL_RENDERBUFFER, channel.internalFormat, width, height);
			glFramebufferRenderbuffer(GL_FRAMEBUFFER, channel.attachment, GL_RENDERBUFFER, channel.id);
		}
	}
	glBindTexture(GL_TEXTURE_2D, previousTexture);
	popFramebufferStack();
	NodeLoadable::load();
}

void FrameBufferInterface::unload() {
	// Only GL objects are dropped; the channel list, width and height stay, so a later load
	// rebuilds the same attachments.
	if (loaded) {
		glDeleteFramebuffers(1, &framebufferId);
		framebufferId = 0;
		for (FrameBufferChannel& channel : channels) {
			if (channel.type == FrameBufferChannel::TEXTURE) {
				glDeleteTextures(1, &channel.id);
			} else if (channel.type == FrameBufferChannel::RENDERBUFFER) {
				glDeleteRenderbuffers(1, &channel.id);
			}
			// A zero id marks the channel as unloaded, which getPixelData refuses.
			channel.id = 0;
		}
	}
	NodeLoadable::unload();
}

uint8_t* FrameBufferInterface::getPixelData(int32_t channelIndex) {
	if (channelIndex < 0 || static_cast<size_t>(channelIndex) >= channels.size() || channels[channelIndex].type != FrameBufferChannel::TEXTURE ||
		channels[channelIndex].id == 0) {
		logWarning("Framebuffer channel " + std::to_string(channelIndex) + " cannot be read back");
		return nullptr;
	}
	const FrameBufferChannel& channel = channels[channelIndex];
	// At least one byte, so that an empty target still hands over a buffer the caller can free.
	const size_t size = static_cast<size_t>(channel.channelCount) * height * width;
	auto* pixels = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
	// Binds the channel's texture for the read; the header states that the binding and the pack
	// alignment are given back afterwards.
	TextureTransferState transfer(GL_PACK_ALIGNMENT, channel.id);
	glGetTexImage(GL_TEXTURE_2D, 0, channel.internalFormat, GL_UNSIGNED_BYTE, pixels);
	return pixels;
}

void FrameBufferInterface::pushFramebufferStack(GLuint name) {
	framebufferStack.push_back(name);
	// Both targets, so the pushed framebuffer serves reads as well as draws.
	glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
}

void FrameBufferInterface::popFramebufferStack() {
	if (!framebufferStack.empty()) {
		framebufferStack.pop_back();
	}
	// For example, a stack of [5, 9] pops to [5] and binds 5; a further pop leaves it empty and
	// binds the window.
	const GLuint name = framebufferStack.empty() ? 0 : framebufferStack.back();
	glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
}
