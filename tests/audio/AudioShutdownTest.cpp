/*
 * Checks that engine shutdown closes the OpenAL device that a sound opened on first use, and that
 * a later buffer opens it again. The mix is routed into a WAV file, so its RIFF header shows
 * whether the device really closed.
 */
#include "AudioTestSupport.h"

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_Source.h"
#include "core/Engine.h"

TEST(AudioShutdownTest, EngineShutdownClosesTheDeviceASoundOpened) {
	TempDir dir;
	WaveOutput output(dir);
	// 2205 frames at 44100 Hz are 50 ms of a 441 Hz tone; the audible region measured after
	// shutdown should span about that many frames.
	writeSound(dir.file("tone.wav"), 1, sineWave(2205, 441, 10000));
	{
		OpenAL_SoundSimple sound(dir.file("tone.wav").c_str(), false, false, "sfx");
		ASSERT_TRUE(NodeOpenAL::initialized);
		ASSERT_NE(NodeOpenAL::device, nullptr);
		sound.play(false);
		// Updating until the source stops means the whole tone is mixed before the sound leaves
		// its scope.
		ASSERT_TRUE(pollUntil([&] {
			sound.update(nullptr);
			return sound.source->state == AL_STOPPED;
		}));
	}
	// The wave backend writes its header's sizes only when the device closes.
	EXPECT_EQ(output.riffSize(), 0xFFFFFFFFu);

	engineShutdown();
	EXPECT_FALSE(NodeOpenAL::initialized);
	EXPECT_EQ(NodeOpenAL::device, nullptr);
	EXPECT_EQ(NodeOpenAL::context, nullptr);
	EXPECT_EQ(alcGetCurrentContext(), nullptr);
	// A finished RIFF size counts every byte after the first 8, which are the "RIFF" tag and this
	// field.
	EXPECT_EQ(output.riffSize(), std::filesystem::file_size(output.path) - 8);
	std::vector<int16_t> mixed = output.read();
	auto region = activeRegion(mixed);
	EXPECT_NEAR(static_cast<double>(region.second - region.first), 2205.0, 30.0);

	// A sound made after teardown opens the device again.
	OpenAL_Buffer again(nullptr);
	EXPECT_TRUE(NodeOpenAL::initialized);
	EXPECT_NE(NodeOpenAL::device, nullptr);
	closeOpenAL();
}
