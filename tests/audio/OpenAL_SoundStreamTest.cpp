#include "AudioTestSupport.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"

namespace {

class OpenAL_SoundStreamTest : public NullDeviceTest {};

// Counts the samples handed to OpenAL, chunk by chunk.
class CountingStream : public OpenAL_SoundStream {
public:
	explicit CountingStream(const char* file) : NodeResource(false), OpenAL_SoundStream(file, false, 4410, 4, "music") {}

	int64_t fed = 0;

	int fillBuffer(ALuint id) override {
		const int filled = OpenAL_SoundStream::fillBuffer(id);
		if (filled != 0) {
			fed += bufferInt(id, AL_SIZE) / 2;
		}
		return filled;
	}
};

} // namespace

TEST_F(OpenAL_SoundStreamTest, PlayFillsTheRingChunkByChunk) {
	struct Case {
		const char* what;
		int channels;
		int frames;
		int32_t numChunks;
		ALint queued;
		std::vector<ALint> bytes; // per ring buffer, in queue order
	};
	const Case cases[] = {
		{"remainder of 100", 1, 3 * 4410 + 100, 3, 4, {8820, 8820, 8820, 200}},
		{"exact multiple: an empty last chunk", 1, 2 * 4410, 2, 3, {8820, 8820, 0}},
		// 4410 interleaved samples are 2205 stereo frames.
		{"stereo", 2, 4410 * 2, 4, 4, {8820, 8820, 8820, 8820}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		OpenAL_SoundStream stream(rampFile(c.channels, c.frames).c_str(), false, 4410, 4, "music");
		EXPECT_EQ(stream.numChunks, c.numChunks);
		EXPECT_EQ(stream.chunkIndex, 0);
		EXPECT_FALSE(stream.streaming);
		EXPECT_FALSE(stream.autoRelease);
		EXPECT_EQ(stream.source->buffer->referenceCount, 1);
		// The decoded file only feeds the ring.
		EXPECT_EQ(sourceInt(stream, AL_BUFFER), 0);

		stream.play(false);
		// The mixer runs in real time, so it may already have played a period: the position is
		// the source's own offset, counted from the file's first frame.
		const ALint before = sourceInt(stream, AL_SAMPLE_OFFSET);
		const int32_t position = stream.getCurrentSample();
		const ALint after = sourceInt(stream, AL_SAMPLE_OFFSET);
		EXPECT_EQ(stream.currentSample, 0);
		EXPECT_LE(before, position);
		EXPECT_LE(position, after);
		EXPECT_TRUE(stream.streaming);
		EXPECT_EQ(stream.chunkIndex, static_cast<int32_t>(c.bytes.size()));
		EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), c.queued);
		EXPECT_EQ(sourceInt(stream, AL_LOOPING), AL_FALSE);
		for (size_t i = 0; i < c.bytes.size(); ++i) {
			EXPECT_EQ(bufferInt(stream.bufferIds[i], AL_SIZE), c.bytes[i]) << "buffer " << i;
		}
	}
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAL_SoundStreamTest, EndsAfterTheLastChunkAndRestartsAtChunkZero) {
	OpenAL_SoundStream stream(rampFile(1, 3 * 441 + 100).c_str(), false, 441, 4, "music");
	stream.play(false);
	EXPECT_TRUE(pollUntil([&] {
		stream.update(nullptr);
		return stream.source->state == AL_STOPPED;
	}));
	EXPECT_FALSE(stream.streaming);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 0);

	stream.play(false);
	EXPECT_EQ(stream.chunkIndex, 4);
	EXPECT_EQ(stream.currentSample, 0);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
	EXPECT_EQ(sourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);

	stream.stop();
	EXPECT_EQ(stream.chunkIndex, 0);
	EXPECT_EQ(stream.currentSample, 0);
	EXPECT_FALSE(stream.streaming);
	EXPECT_EQ(stream.source->state, AL_STOPPED);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 0);
	EXPECT_EQ(stream.getCurrentSample(), -1);

	stream.play(false);
	EXPECT_EQ(stream.chunkIndex, 4);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
}

TEST_F(OpenAL_SoundStreamTest, LoopingRefillsFromChunkZeroWithinOneUpdate) {
	// Chunks 0..5 and an empty chunk 6; the ring of 4 wraps while chunk 4 plays.
	OpenAL_SoundStream stream(rampFile(1, 6 * 2205).c_str(), false, 2205, 4, "music");
	stream.play(true);
	EXPECT_TRUE(stream.source->looping);
	EXPECT_EQ(sourceInt(stream, AL_LOOPING), AL_FALSE);

	int32_t lastChunk = stream.chunkIndex;
	bool wrapped = pollUntil([&] {
		stream.update(nullptr);
		bool sawWrap = stream.chunkIndex < lastChunk;
		lastChunk = stream.chunkIndex;
		return sawWrap;
	});
	ASSERT_TRUE(wrapped);
	EXPECT_TRUE(stream.streaming);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
	// The wrapping buffer holds chunk 0 again and the bookkeeping restarted.
	EXPECT_GE(stream.chunkIndex, 1);
	EXPECT_LE(stream.currentSample, 3 * 2205);

	// It goes on playing beyond the file's length (0.3 s) until stopped.
	int updates = 0;
	pollUntil([&] {
		stream.update(nullptr);
		EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
		return ++updates > 200;
	});
	EXPECT_EQ(sourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);
	EXPECT_TRUE(stream.streaming);
	stream.stop();
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 0);
}

TEST_F(OpenAL_SoundStreamTest, PauseKeepsFinishedBuffersForTheResume) {
	std::string path = rampFile(1, 10 * 2205);
	std::unique_ptr<OpenAL_SoundStream> paused;
	// A buffer finishes before the pause, and the update runs only after it.
	ASSERT_TRUE(pauseAfterFirstChunk(paused, [&] {
		return std::make_unique<OpenAL_SoundStream>(path.c_str(), false, 2205, 4, "music");
	}));
	OpenAL_SoundStream& stream = *paused;
	EXPECT_EQ(stream.source->state, AL_PAUSED);
	EXPECT_FALSE(stream.streaming);
	stream.update(nullptr);
	EXPECT_EQ(sourceInt(stream, AL_SOURCE_STATE), AL_PAUSED);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
	EXPECT_EQ(stream.chunkIndex, 4);
	int32_t pausedAt = stream.getCurrentSample();
	EXPECT_GE(pausedAt, 2205);
	EXPECT_LT(pausedAt, 4 * 2205);

	stream.play(false);
	EXPECT_TRUE(stream.streaming);
	EXPECT_EQ(sourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);
	EXPECT_GE(stream.getCurrentSample(), pausedAt);
	stream.update(nullptr);
	// The finished buffer went back into the ring with the chunk after the queued ones.
	EXPECT_GE(stream.chunkIndex, 5);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
	EXPECT_GE(stream.getCurrentSample(), pausedAt);
}

TEST_F(OpenAL_SoundStreamTest, ResumingADrainingStreamHonoursTheNewLoopFlag) {
	for (bool loop : {false, true}) {
		SCOPED_TRACE(loop ? "resumed looping" : "resumed once");
		// Chunks 0..3 fill the whole ring: the first refill finds the end.
		OpenAL_SoundStream stream(rampFile(1, 3 * 4410 + 100).c_str(), false, 4410, 4, "music");
		stream.play(false);
		ASSERT_TRUE(pollUntil([&] {
			stream.update(nullptr);
			return !stream.streaming;
		}));
		ASSERT_EQ(stream.source->state, AL_PLAYING);
		stream.pause();
		stream.play(loop);
		EXPECT_EQ(stream.streaming, loop);

		bool ended = pollUntil(
			[&] {
				stream.update(nullptr);
				return stream.source->state == AL_STOPPED;
			},
			0.5);
		EXPECT_EQ(ended, !loop);
		if (loop) {
			EXPECT_TRUE(stream.streaming);
			EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 4);
		}
	}
}

TEST_F(OpenAL_SoundStreamTest, StereoPositionsCountFrames) {
	// 4410 interleaved samples per chunk are 2205 stereo frames, as OpenAL's offsets count.
	OpenAL_SoundStream stream(rampFile(2, 8 * 2205).c_str(), false, 4410, 4, "music");
	ASSERT_EQ(stream.framesPerChunk(), 2205);
	stream.play(false);
	ASSERT_TRUE(pollUntil([&] {
		stream.update(nullptr);
		return stream.chunkIndex > 4;
	}));
	// Each finished chunk moved the position on by its frames.
	EXPECT_EQ(stream.currentSample, (stream.chunkIndex - 4) * 2205);

	stream.pause();
	int32_t position = stream.getCurrentSample();
	// Within the chunk now playing or the next (one mixing period may have passed).
	EXPECT_GE(position, stream.currentSample);
	EXPECT_LT(position, stream.currentSample + 2 * 2205);
}

TEST_F(OpenAL_SoundStreamTest, CurrentSampleBeforeAnyPlayAndAtTheEnd) {
	OpenAL_SoundStream stream(rampFile(1, 2 * 441 + 10).c_str(), false, 441, 4, "music");
	EXPECT_EQ(stream.getCurrentSample(), -1);
	stream.play(false);
	ASSERT_TRUE(pollUntil([&] {
		stream.update(nullptr);
		EXPECT_LE(stream.getCurrentSample(), 2 * 441 + 9);
		return stream.source->state == AL_STOPPED;
	}));
	EXPECT_GE(stream.getCurrentSample(), 0);
	EXPECT_LE(stream.getCurrentSample(), 2 * 441 + 9);
}

TEST_F(OpenAL_SoundStreamTest, AnUnreadableFileLoopsSilentlyWithOneEmptyChunk) {
	OpenAL_SoundStream stream(dir.file("missing.ogg").c_str(), false, 4410, 4, "music");
	EXPECT_EQ(stream.numChunks, 0);
	stream.play(true);
	EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 1);
	for (int i = 0; i < 5; ++i) {
		stream.update(nullptr);
		EXPECT_TRUE(stream.streaming);
		EXPECT_EQ(sourceInt(stream, AL_BUFFERS_QUEUED), 1);
		EXPECT_EQ(stream.getCurrentSample(), -1);
	}
	stream.stop();
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// The part of a truncated Ogg that decodes plays in full, then ends or starts again as a whole file.
TEST_F(OpenAL_SoundStreamTest, ACutShortFilePlaysWhatItHoldsThenEndsOrLoops) {
	// Noise: its audio pages outweigh the codec's headers, so half the bytes hold some of it.
	std::vector<int16_t> noise(2 * 44100);
	uint32_t state = 1;
	for (int16_t& sample : noise) {
		state = state * 1664525u + 1013904223u;
		sample = static_cast<int16_t>(state >> 20) - 2048;
	}
	writeSound(dir.file("whole.ogg"), 1, noise, SoundFileType::OGG);
	const std::string path = copyFirstHalf(dir.file("whole.ogg"), dir, "cut.ogg");
	const int64_t held = static_cast<int64_t>(samplesDecodedInChunks(path).size());
	ASSERT_GT(held, 4410);
	ASSERT_LT(held, 2 * 44100);
	for (bool loop : {false, true}) {
		SCOPED_TRACE(loop ? "looping" : "once");
		CountingStream stream(path.c_str());
		EXPECT_EQ(stream.file()->numSamples, held);
		stream.play(loop);
		if (!loop) {
			ASSERT_TRUE(pollUntil(
				[&] {
					stream.update(nullptr);
					return stream.source->state == AL_STOPPED;
				},
				10.0));
			EXPECT_EQ(stream.fed, held);
			EXPECT_FALSE(stream.streaming);
		} else {
			ASSERT_TRUE(pollUntil(
				[&] {
					stream.update(nullptr);
					return stream.fed > held + 4410;
				},
				10.0));
			EXPECT_EQ(sourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);
			EXPECT_TRUE(stream.streaming);
		}
	}
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}
