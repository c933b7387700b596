/*
 * Builds a sound that owns one source playing one whole decoded file; each update runs the base
 * update, then copies the source's sample offset into currentSample.
 */
#include "audio/OpenAL_SoundSimple.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"

#include <utility>

namespace {

OpenAL_Source* sourceForFile(const char* file, bool positional) {
	return new OpenAL_Source(new OpenAL_Buffer(file), positional);
}

} // namespace

OpenAL_SoundSimple::OpenAL_SoundSimple(const char* file, bool positional, bool autoReleaseIn, std::string categoryIn)
	: NodeResource(autoReleaseIn),
	  OpenAL_Sound(sourceForFile(file, positional), autoReleaseIn, std::move(categoryIn)) {}

void OpenAL_SoundSimple::update(Step* step) {
	OpenAL_Sound::update(step);
	// Any other state, stopped or initial, gives -1.
	if (source->state == AL_PLAYING || source->state == AL_PAUSED) {
		currentSample = source->getInt(AL_SAMPLE_OFFSET, -1);
	} else {
		currentSample = -1;
	}
}
