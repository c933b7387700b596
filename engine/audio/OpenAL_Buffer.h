#pragma once

#include "audio/NodeOpenAL.h"
#include "core/NodeResource.h"

#include <cstdint>
#include <string>

// One sound file decoded whole into 16-bit PCM and uploaded into one OpenAL buffer. The decoded
// samples stay in memory: streamed sounds read their chunks from them.
class OpenAL_Buffer : public virtual NodeOpenAL, public virtual NodeResource {
public:
	ALuint bufferId = 0;
	// Interleaved 16-bit samples: frames x channels.
	int32_t numSamples = 0;
	int32_t sampleRate = 0;
	// Stereo for two channels; anything else is uploaded as mono, all samples in sequence.
	ALenum format = AL_FORMAT_MONO16;
	int16_t* samples = nullptr;

	// A null file gives an empty buffer. A file that cannot be opened or decoded gives 0 samples
	// (silence) and a warning with libsndfile's reason; one decoded in part keeps that part, as
	// does one whose length is unknown (a truncated Ogg). One that would decode to more than
	// 256 MiB is refused with a warning: that long a sound should stream.
	explicit OpenAL_Buffer(const char* file);
	~OpenAL_Buffer() override;

	// Channels as OpenAL sees them (2 for stereo, otherwise 1), and the length in those frames.
	int channelCount() const;
	int32_t numFrames() const;

private:
	void decode(const std::string& file);
};
