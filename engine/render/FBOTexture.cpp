/*
 * Copies one framebuffer channel's pixels into this texture, taking the framebuffer's size and the
 * channel's count.
 */
#include "render/FBOTexture.h"

#include "render/FrameBufferInterface.h"

#include <cstdlib>

FBOTexture::FBOTexture(FrameBufferInterface* frameBufferIn) : ProgrammaticTexture(false), frameBuffer(frameBufferIn) {
	refresh();
}

void FBOTexture::refresh() {
	if (frameBuffer == nullptr) {
		return;
	}
	uint8_t* pixels = frameBuffer->getPixelData(channelIndex);
	if (pixels == nullptr) {
		return;
	}
	// The old buffer goes only once new pixels are in hand, so a failed read leaves the texture as
	// it was.
	std::free(data);
	data = nullptr;
	width = frameBuffer->width;
	height = frameBuffer->height;
	channels = frameBuffer->channels[channelIndex].channelCount;
	// A 640 x 480 four-channel channel gives 307200 pixels and 1228800 bytes.
	numPixels = width * height;
	numBytes = numPixels * channels;
	setData(pixels);
}
