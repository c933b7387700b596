/*
 * Creates one OpenAL source with unit pitch and gain, zero velocity, the origin as position and no
 * distance limit. A non-positional source is made relative to the listener. The source counts one
 * reference to its buffer and gives it back through NodeResource::release when destroyed. Update
 * only caches the polled play state.
 */
#include "audio/OpenAL_Source.h"

#include "audio/OpenAL_Buffer.h"

#include <limits>

OpenAL_Source::OpenAL_Source(OpenAL_Buffer* bufferIn, bool positionalIn)
	: NodeResource(true), buffer(bufferIn), positional(positionalIn) {
	alGenSources(1, &sourceId);
	alSourcei(sourceId, AL_LOOPING, AL_FALSE);
	alSourcef(sourceId, AL_PITCH, 1.0f);
	alSourcef(sourceId, AL_GAIN, 1.0f);
	// Context-wide, set again by every source.
	alDopplerFactor(1.0f);
	alDopplerVelocity(1.0f);
	alSource3f(sourceId, AL_POSITION, 0.0f, 0.0f, 0.0f);
	alSource3f(sourceId, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
	alSourcef(sourceId, AL_ROLLOFF_FACTOR, 1.0f);
	alSourcef(sourceId, AL_REFERENCE_DISTANCE, 1.0f);
	alSourcef(sourceId, AL_MAX_DISTANCE, std::numeric_limits<float>::infinity());
	const ALfloat direction[] = {1.0f, 0.0f, 0.0f};
	alSourcefv(sourceId, AL_DIRECTION, direction);
	// At the origin and relative to the listener, the sound stays centred on it.
	if (!positional) {
		alSourcei(sourceId, AL_SOURCE_RELATIVE, AL_TRUE);
	}
	// A stream passes null here and sets its buffer afterwards, without attaching it.
	if (buffer != nullptr) {
		alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(buffer->bufferId));
		buffer->referenceCount += 1;
	}
}

OpenAL_Source::~OpenAL_Source() {
	alDeleteSources(1, &sourceId);
	if (buffer != nullptr) {
		NodeResource::release(buffer);
	}
}

void OpenAL_Source::update(Step*) {
	state = getInt(AL_SOURCE_STATE, AL_STOPPED);
}

ALint OpenAL_Source::getInt(ALenum parameter, ALint fallback) const {
	ALint value = fallback;
	alGetSourcei(sourceId, parameter, &value);
	return value;
}
