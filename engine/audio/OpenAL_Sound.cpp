#include "audio/OpenAL_Sound.h"

#include "audio/Gain.h"
#include "audio/OpenAL_Source.h"

#include <glm/vec3.hpp>
#include <utility>

OpenAL_Sound::OpenAL_Sound(OpenAL_Source* sourceIn, bool autoReleaseIn, std::string categoryIn)
	: NodeResource(autoReleaseIn), category(std::move(categoryIn)), source(sourceIn) {
	// Subclasses construct the shared resource facet themselves; the flag is this sound's either way.
	NodeResource::autoRelease = autoReleaseIn;
}

OpenAL_Sound::~OpenAL_Sound() {
	NodeResource::release(source);
}

int32_t OpenAL_Sound::getCurrentSample() {
	if (source->state == AL_PLAYING || source->state == AL_PAUSED) {
		return source->getInt(AL_SAMPLE_OFFSET, -1);
	}
	return -1;
}

void OpenAL_Sound::play(bool loop) {
	// An unknown category joins the table silent.
	auto found = categoryGain.find(category);
	if (found == categoryGain.end()) {
		found = categoryGain.emplace(category, 0.0f).first;
	}
	float total = gain * masterGain * found->second;
	// OpenAL refuses a negative (or NaN) gain and would keep the previous one: play silent instead.
	if (!(total >= 0.0f)) {
		total = 0.0f;
	}
	alSourcef(source->sourceId, AL_GAIN, total);

	source->looping = loop;
	alSourcei(source->sourceId, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
	alSourcePlay(source->sourceId);
	source->state = AL_PLAYING;
}

void OpenAL_Sound::pause() {
	alSourcePause(source->sourceId);
	source->looping = false;
	source->state = AL_PAUSED;
}

void OpenAL_Sound::stop() {
	alSourceStop(source->sourceId);
	source->looping = false;
	source->state = AL_STOPPED;
}

void OpenAL_Sound::update(Step* step) {
	source->update(step);
	if (source->positional) {
		glm::vec3 position = computeWorldPosition(0);
		alSource3f(source->sourceId, AL_POSITION, position.x, position.y, position.z);
	}
}
