#pragma once

#include "audio/NodeOpenAL.h"
#include "core/NodeChild.h"
#include "core/NodeResource.h"
#include "core/NodeUpdatable.h"

#include <cstdint>
#include <string>

class OpenAL_Source;

// A playable sound: one source, its own gain and a gain category. Loudness is
// gain x masterGain x categoryGain[category], read at each play. A positional sound follows the
// world position of its first parent at every update.
class OpenAL_Sound : public virtual NodeOpenAL,
                     public virtual NodeResource,
                     public virtual NodeUpdatable,
                     public virtual NodeChild {
public:
	float gain = 1.0f;
	// Playback position bookkeeping in frames (meaning per kind of sound).
	int32_t currentSample = 0;
	std::string category;
	// Taken over: released (and so deleted, with its buffer) with the sound.
	OpenAL_Source* source;

	OpenAL_Sound(OpenAL_Source* source, bool autoRelease, std::string category);
	~OpenAL_Sound() override;

	// The source's frame offset while playing or paused, otherwise -1.
	virtual int32_t getCurrentSample();
	// Starts from the beginning (also when already playing).
	virtual void play(bool loop = false);
	virtual void pause();
	virtual void stop();

	void update(Step* step) override;
};
