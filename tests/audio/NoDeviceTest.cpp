/*
 * Plays, updates, pauses and stops a simple sound and a stream with OpenAL pointed at a driver
 * name that opens no device. Initialization still counts as done, with a null device and context.
 * Decoding still fills the buffer, OpenAL names stay 0, and positions read -1 throughout.
 */
#include "AudioTestSupport.h"

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"
#include "core/Transform.h"

// No sound device at all: everything runs, silently, on safe defaults.
TEST(NoDeviceTest, AWholePlayUpdateAndStreamCycleRunsSilently) {
	// This is set before any OpenAL call, since OpenAL reads its backend choice at its first call.
	setenv("ALSOFT_DRIVERS", "nonexistent", 1);
	TempDir dir;
	std::string path = dir.file("tone.wav");
	writeSound(path, 2, std::vector<int16_t>(2 * 8820, 500));

	Transform parent;
	parent.translate(0.0f, 0.0f, -2.0f);
	auto* simple = new OpenAL_SoundSimple(path.c_str(), true, true, "sfx");
	parent.addChild(simple, false);
	// 17640 samples in chunks of 4410 give 4 chunks.
	OpenAL_SoundStream stream(path.c_str(), false, 4410, 4, "music");

	EXPECT_TRUE(NodeOpenAL::initialized);
	EXPECT_EQ(NodeOpenAL::device, nullptr);
	EXPECT_EQ(NodeOpenAL::context, nullptr);
	// Decoding does not need a device.
	EXPECT_EQ(simple->source->buffer->numSamples, 2 * 8820);
	EXPECT_EQ(stream.numChunks, 4);
	EXPECT_EQ(simple->source->sourceId, 0u);
	EXPECT_EQ(simple->source->buffer->bufferId, 0u);
	for (ALuint id : stream.bufferIds) {
		EXPECT_EQ(id, 0u);
	}

	simple->play(true);
	stream.play(true);
	// The chunk index reaches 4 after play even though no buffer exists.
	EXPECT_EQ(stream.chunkIndex, 4);
	for (int frame = 0; frame < 3; ++frame) {
		parent.update(nullptr);
		stream.update(nullptr);
		EXPECT_EQ(simple->source->state, AL_STOPPED);
		EXPECT_EQ(simple->currentSample, -1);
		EXPECT_EQ(simple->getCurrentSample(), -1);
		EXPECT_EQ(stream.getCurrentSample(), -1);
	}
	stream.pause();
	stream.play(false);
	simple->pause();
	EXPECT_EQ(simple->getCurrentSample(), -1);
	simple->stop();
	stream.stop();
	EXPECT_EQ(stream.chunkIndex, 0);
	EXPECT_EQ(stream.getCurrentSample(), -1);

	// After closing, initialization is no longer marked done.
	closeOpenAL();
	EXPECT_FALSE(NodeOpenAL::initialized);
}
