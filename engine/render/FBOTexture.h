#pragma once

#include "render/ProgrammaticTexture.h"

#include <cstdint>

class FrameBufferInterface;

// A texture holding a copy of a framebuffer's colour channel, taken at construction and at each
// refresh. It holds no reference on the framebuffer.
class FBOTexture : public ProgrammaticTexture {
public:
	FrameBufferInterface* frameBuffer;
	// The framebuffer's first channel, its colour attachment.
	int32_t channelIndex = 0;

	explicit FBOTexture(FrameBufferInterface* frameBuffer);

	// Copies the channel's pixels again into a new GL texture of the framebuffer's size. A
	// channel that cannot be read back leaves the texture as it was.
	void refresh();
};
