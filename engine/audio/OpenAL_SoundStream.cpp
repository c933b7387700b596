#include "audio/OpenAL_SoundStream.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"

#include <algorithm>
#include <utility>

OpenAL_SoundStream::OpenAL_SoundStream(const char* fileName, bool positional, int samplesPerChunkIn, int numBuffersIn,
                                       std::string categoryIn)
	: NodeResource(false),
	  OpenAL_Sound(new OpenAL_Source(nullptr, positional), false, std::move(categoryIn)),
	  // A chunk needs at least one sample and the ring at least one buffer.
	  numBuffers(std::max(numBuffersIn, 1)),
	  samplesPerChunk(std::max(samplesPerChunkIn, 1)) {
	bufferIds.assign(numBuffers, 0);
	alGenBuffers(numBuffers, bufferIds.data());
	source->buffer = new OpenAL_Buffer(fileName);
	source->buffer->referenceCount += 1;
	numChunks = file()->numFrames() / framesPerChunk();
}

OpenAL_SoundStream::~OpenAL_SoundStream() {
	stop();
	alDeleteBuffers(numBuffers, bufferIds.data());
}

OpenAL_Buffer* OpenAL_SoundStream::file() const {
	return source->buffer;
}

int32_t OpenAL_SoundStream::framesPerChunk() const {
	return std::max(samplesPerChunk / file()->channelCount(), 1);
}

int OpenAL_SoundStream::fillBuffer(ALuint id) {
	const OpenAL_Buffer* decoded = file();
	const int64_t chunkFrames = framesPerChunk();
	const int64_t first = chunkIndex * chunkFrames;
	int64_t count = 0;
	if (chunkIndex < numChunks) {
		count = chunkFrames;
	} else if (chunkIndex == numChunks) {
		count = decoded->numFrames() - first;
	} else {
		return 0;
	}
	const int channels = decoded->channelCount();
	const int16_t* data = decoded->samples != nullptr ? decoded->samples + first * channels : nullptr;
	// An unreadable file has no rate; the empty chunk still needs a valid one to be accepted.
	const ALsizei rate = decoded->sampleRate > 0 ? decoded->sampleRate : 44100;
	alBufferData(id, decoded->format, data, static_cast<ALsizei>(count * channels * 2), rate);
	chunkIndex += 1;
	return 1;
}

void OpenAL_SoundStream::play(bool loop) {
	const bool resume = source->state == AL_PAUSED && source->getInt(AL_BUFFERS_QUEUED, 0) > 0;
	if (!resume) {
		idleBuffers.clear();
		// A paused stream with nothing queued goes on from chunkIndex.
		if (source->state != AL_PAUSED) {
			stop();
		}
		int filled = 0;
		while (filled < numBuffers && fillBuffer(bufferIds[filled]) != 0) {
			++filled;
		}
		if (filled > 0) {
			alSourceQueueBuffers(source->sourceId, filled, bufferIds.data());
		}
	}
	// Looping is done by refilling, never by the source itself.
	OpenAL_Sound::play(false);
	source->looping = loop;
	// A stream paused while draining its tail keeps draining unless it is now asked to loop.
	streaming = resume ? (streamingBeforePause || loop) : true;
}

void OpenAL_SoundStream::pause() {
	if (source->state != AL_PLAYING) {
		return;
	}
	alSourcePause(source->sourceId);
	source->looping = false;
	source->state = AL_PAUSED;
	streamingBeforePause = streaming;
	streaming = false;
}

void OpenAL_SoundStream::stop() {
	alSourceStop(source->sourceId);
	source->looping = false;
	source->state = AL_STOPPED;
	// After a stop every queued buffer counts as processed.
	const ALint queued = source->getInt(AL_BUFFERS_QUEUED, 0);
	if (queued > 0) {
		std::vector<ALuint> unqueued(queued, 0);
		alSourceUnqueueBuffers(source->sourceId, queued, unqueued.data());
	}
	chunkIndex = 0;
	currentSample = 0;
	streaming = false;
	streamingBeforePause = false;
	idleBuffers.clear();
}

void OpenAL_SoundStream::update(Step* step) {
	OpenAL_Sound::update(step);
	// While paused, finished buffers stay queued: they are refilled after the resume, so the
	// chunk after the last queued one is neither skipped nor lost from the ring.
	if (source->state == AL_PAUSED) {
		return;
	}

	queuedThisUpdate = 0;
	recycleFinished(source->getInt(AL_BUFFERS_PROCESSED, 0));
	// A drained stream resumed with looping gets its whole ring back.
	while (streaming && !idleBuffers.empty()) {
		ALuint id = idleBuffers.back();
		idleBuffers.pop_back();
		requeue(id);
	}

	// The ring ran dry (a long frame): start again with what is queued now, also when the last
	// chunk was queued just now. The state is asked again because the source may have stopped
	// during this update; a stopped source counts every queued buffer as processed, so only the
	// ones queued before this update's are recycled first (the new ones have not been heard).
	if ((streaming || queuedThisUpdate > 0) && source->getInt(AL_SOURCE_STATE, AL_STOPPED) != AL_PLAYING) {
		recycleFinished(source->getInt(AL_BUFFERS_QUEUED, 0) - queuedThisUpdate);
		alSourcePlay(source->sourceId);
		source->state = AL_PLAYING;
	}
}

void OpenAL_SoundStream::recycleFinished(ALint count) {
	for (ALint i = 0; i < count; ++i) {
		currentSample += framesPerChunk();
		ALuint id = 0;
		alSourceUnqueueBuffers(source->sourceId, 1, &id);
		if (id != 0) {
			requeue(id);
		}
	}
}

void OpenAL_SoundStream::requeue(ALuint id) {
	if (!streaming) {
		// Draining: nothing more is read until the stream is played again.
		idleBuffers.push_back(id);
		return;
	}
	if (fillBuffer(id) == 0) {
		chunkIndex = 0;
		currentSample = 0;
		if (source->looping) {
			fillBuffer(id);
		} else {
			streaming = false;
			idleBuffers.push_back(id);
			return;
		}
	}
	alSourceQueueBuffers(source->sourceId, 1, &id);
	queuedThisUpdate += 1;
}

int32_t OpenAL_SoundStream::getCurrentSample() {
	ALint offset = -1;
	if (source->state == AL_PLAYING || source->state == AL_PAUSED) {
		offset = source->getInt(AL_SAMPLE_OFFSET, -1);
	}
	int64_t value = 0;
	if (offset != -1) {
		value = static_cast<int64_t>(currentSample) + offset;
	} else {
		value = currentSample > 0 ? currentSample : static_cast<int64_t>(currentSample) - 1;
	}
	return static_cast<int32_t>(std::min<int64_t>(value, static_cast<int64_t>(file()->numFrames()) - 1));
}
