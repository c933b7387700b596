#pragma once

#include "audio/OpenAL_Sound.h"

#include <cstdint>
#include <vector>

class OpenAL_Buffer;

// A decoded file fed to the source in fixed-size chunks through a ring of queued buffers,
// refilled at every update; looping refills from the start. Must be updated every frame.
//
// Positions (`currentSample`, getCurrentSample) count frames, as OpenAL's offsets do.
class OpenAL_SoundStream : public OpenAL_Sound {
public:
	int32_t numBuffers;
	// 16-bit samples per chunk, counted interleaved; chunks are cut on whole frames.
	int32_t samplesPerChunk;
	std::vector<ALuint> bufferIds;
	// The next chunk to load.
	int32_t chunkIndex = 0;
	// Full chunks in the file; chunk numChunks holds the remainder (possibly nothing).
	int32_t numChunks = 0;
	// The ring is kept filled and the source restarted when it runs dry.
	bool streaming = false;

	OpenAL_SoundStream(const char* file, bool positional, int samplesPerChunk, int numBuffers, std::string category);
	~OpenAL_SoundStream() override;

	int32_t getCurrentSample() override;
	// Resumes a paused stream where it paused; otherwise starts at chunk 0.
	void play(bool loop = false) override;
	// Only pauses a playing stream.
	void pause() override;
	void stop() override;
	// Loads the next chunk into `id`: 1, or 0 past the end of the file.
	virtual int fillBuffer(ALuint id);

	void update(Step* step) override;

	// The decoded file (held by the source, never attached to it).
	OpenAL_Buffer* file() const;
	int32_t framesPerChunk() const;

private:
	// Whether the ring was being kept filled when pause stopped it (false while draining).
	bool streamingBeforePause = false;
	// Ring buffers that finished while draining; they rejoin the ring if streaming resumes.
	std::vector<ALuint> idleBuffers;

	// Buffers queued by the update in progress (not heard yet).
	ALint queuedThisUpdate = 0;

	// Unqueues `count` finished buffers and puts each back with requeue.
	void recycleFinished(ALint count);
	// Puts a finished buffer back into the ring with the next chunk (from chunk 0 again when
	// looping), or sets it aside when the stream is draining.
	void requeue(ALuint id);
};
