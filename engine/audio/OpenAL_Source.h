#pragma once

#include "audio/NodeOpenAL.h"
#include "core/NodeResource.h"
#include "core/NodeUpdatable.h"

class OpenAL_Buffer;

// One OpenAL source with the engine's standard settings. Holds one counted reference to its
// buffer (for a stream: the decoded file it reads its chunks from).
class OpenAL_Source : public virtual NodeOpenAL, public virtual NodeResource, public virtual NodeUpdatable {
public:
	ALuint sourceId = 0;
	OpenAL_Buffer* buffer;
	// In world space; otherwise fixed to the listener (centred, never attenuated).
	bool positional;
	// The loop request of the last play.
	bool looping = false;
	// Cached: set by play, pause and stop; OpenAL's own changes arrive at the next update.
	ALenum state = AL_STOPPED;

	OpenAL_Source(OpenAL_Buffer* buffer, bool positional);
	~OpenAL_Source() override;

	// Polls the source's state.
	void update(Step* step) override;

	// One integer property of the source, or `fallback` when OpenAL gives no answer (no device).
	ALint getInt(ALenum parameter, ALint fallback) const;
};
