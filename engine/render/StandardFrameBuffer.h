#pragma once

#include "render/FrameBufferInterface.h"

// The usual offscreen target: an RGBA colour texture and a depth renderbuffer, sized to the
// window of the current GL context.
class StandardFrameBuffer : public FrameBufferInterface {
public:
	explicit StandardFrameBuffer(bool autoRelease);
};
