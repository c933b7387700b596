#include "AudioTestSupport.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "SwappingLink.h"

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_Source.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sndfile.h>

namespace {

const int64_t DECODED_BUDGET_SAMPLES = 128 * 1024 * 1024;

// The process's peak resident memory so far, in bytes.
int64_t peakResidentBytes() {
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

class OpenAL_BufferTest : public NullDeviceTest {};

// The sound's buffer holds nothing, neither here nor in OpenAL, and playing it stops at once.
void expectEmptyAndStopsAtOnce(OpenAL_SoundSimple& sound) {
	const OpenAL_Buffer* buffer = sound.source->buffer;
	EXPECT_EQ(buffer->numSamples, 0);
	EXPECT_EQ(buffer->samples, nullptr);
	EXPECT_EQ(bufferInt(buffer->bufferId, AL_SIZE), 0);
	sound.play(false);
	sound.update(nullptr);
	EXPECT_EQ(sound.source->state, AL_STOPPED);
}

// A FLAC file whose header claims `frames` frames (0: an unknown length): the length field of its
// stream info is rewritten after libsndfile has written `written` frames of a constant, which
// take a few bytes per block however many there are.
void writeFlacClaiming(const std::string& path, int channels, uint64_t frames, uint64_t written = 1000) {
	SF_INFO info{};
	info.samplerate = 44100;
	info.channels = channels;
	info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	ASSERT_NE(file, nullptr);
	const std::vector<int16_t> block(static_cast<size_t>(channels) << 16, 100);
	for (uint64_t left = written * channels; left > 0;) {
		const uint64_t count = std::min<uint64_t>(left, block.size());
		sf_write_short(file, block.data(), static_cast<sf_count_t>(count));
		left -= count;
	}
	sf_close(file);

	std::ifstream in(path, std::ios::binary);
	std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	in.close();
	ASSERT_EQ(std::string(bytes.data(), 4), "fLaC");
	// "fLaC", a 4-byte block header, then the stream info: the 36-bit total frame count starts
	// in the low nibble of its 14th byte.
	const size_t at = 8 + 13;
	bytes[at] = static_cast<char>((bytes[at] & 0xF0) | ((frames >> 32) & 0x0F));
	for (int i = 0; i < 4; ++i) {
		bytes[at + 1 + i] = static_cast<char>((frames >> (24 - 8 * i)) & 0xFF);
	}
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST_F(OpenAL_BufferTest, DecodesWholeFilesIntoSixteenBitSamples) {
	struct Case {
		const char* name;
		int channels;
		int frames;
		SoundFileType type;
		ALenum format;
		int32_t numSamples;
		ALint alChannels;
	};
	const Case cases[] = {
		{"mono.wav", 1, 44100, SoundFileType::WAV, AL_FORMAT_MONO16, 44100, 1},
		{"stereo.wav", 2, 44100, SoundFileType::WAV, AL_FORMAT_STEREO16, 88200, 2},
		// More than two channels: uploaded as mono with every interleaved sample in sequence.
		{"three.wav", 3, 1000, SoundFileType::WAV, AL_FORMAT_MONO16, 3000, 1},
		{"mono.ogg", 1, 4410, SoundFileType::OGG, AL_FORMAT_MONO16, 4410, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::vector<int16_t> written(static_cast<size_t>(c.frames) * c.channels);
		for (size_t i = 0; i < written.size(); ++i) {
			written[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
		}
		writeSound(dir.file(c.name), c.channels, written, c.type);

		OpenAL_Buffer buffer(dir.file(c.name).c_str());
		EXPECT_EQ(buffer.numSamples, c.numSamples);
		EXPECT_EQ(buffer.format, c.format);
		EXPECT_EQ(buffer.sampleRate, 44100);
		EXPECT_EQ(buffer.referenceCount, 0);
		EXPECT_TRUE(buffer.autoRelease);
		// What OpenAL holds.
		EXPECT_EQ(bufferInt(buffer.bufferId, AL_SIZE), c.numSamples * 2);
		EXPECT_EQ(bufferInt(buffer.bufferId, AL_CHANNELS), c.alChannels);
		EXPECT_EQ(bufferInt(buffer.bufferId, AL_FREQUENCY), 44100);
		if (c.type == SoundFileType::WAV) {
			ASSERT_NE(buffer.samples, nullptr);
			EXPECT_TRUE(std::equal(written.begin(), written.end(), buffer.samples));
		}
	}
}

// Silence, with a warning that names the file and gives libsndfile's reason.
TEST_F(OpenAL_BufferTest, UnreadableFilesGiveAnEmptyBufferThatStopsAtOnce) {
	writeFileText(dir.file("notes.txt"), "not a sound");
	const std::pair<std::string, std::string> cases[] = {
		{dir.file("missing.wav"), "System error : No such file or directory."},
		{dir.file("notes.txt"), "Format not recognised."},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		LogCapture log;
		OpenAL_SoundSimple sound(c.first.c_str(), false, false, "sfx");
		EXPECT_EQ(log.of(LogLevel::Warning),
			std::vector<std::string>{"Sound file \"" + c.first + "\" could not be opened: " + c.second});
		expectEmptyAndStopsAtOnce(sound);
		EXPECT_EQ(sound.currentSample, -1);
		EXPECT_EQ(sound.getCurrentSample(), -1);
	}
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// libsndfile would open each itself and wait for a writer, or read forever.
TEST_F(OpenAL_BufferTest, WhatIsNotAFileIsNotOpened) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		const std::string path = dir.file(std::string(notAFile.name) + ".ogg");
		placeNotAFile(notAFile.kind, path);
		LogCapture log;
		std::unique_ptr<OpenAL_SoundSimple> sound;
		EXPECT_TRUE(returnsPromptly([&] { sound.reset(new OpenAL_SoundSimple(path.c_str(), false, false, "sfx")); }, path));
		EXPECT_EQ(log.of(LogLevel::Warning),
			std::vector<std::string>{"Sound file \"" + path + "\" could not be opened: it " + notAFile.description});
		expectEmptyAndStopsAtOnce(*sound);
	}
}

// A file that ends before its header says: what was decoded plays, the rest is silence.
TEST_F(OpenAL_BufferTest, AShortFileIsDecodedAsFarAsItGoesWithAWarning) {
	const std::string path = dir.file("short.flac");
	writeFlacClaiming(path, 1, 3000);
	LogCapture log;
	OpenAL_Buffer buffer(path.c_str());
	EXPECT_EQ(log.of(LogLevel::Warning),
		std::vector<std::string>{"Sound file \"" + path + "\" could not be decoded whole: it ends after 1000 of 3000 samples"});
	ASSERT_EQ(buffer.numSamples, 3000);
	EXPECT_EQ(buffer.samples[999], 100);
	EXPECT_EQ(buffer.samples[1000], 0);
}

// libsndfile cannot tell the length of a truncated Ogg: what decodes plays, with one warning.
TEST_F(OpenAL_BufferTest, ACutShortSoundHoldsWhatDecodes) {
	const std::string whole = std::string(FERN_SOURCE_DIR) + "/assets/audio/night-drive.ogg";
	const std::string path = copyFirstHalf(whole, dir, "night-drive.ogg");
	const std::vector<int16_t> held = samplesDecodedInChunks(path);
	ASSERT_GT(held.size(), 0u);
	ASSERT_LT(held.size(), samplesDecodedInChunks(whole).size());

	LogCapture log;
	OpenAL_Buffer buffer(path.c_str());
	EXPECT_EQ(log.of(LogLevel::Warning),
		std::vector<std::string>{"Sound file \"" + path + "\" could not be decoded whole: its length is unknown; it ends after "
			+ std::to_string(held.size()) + " samples"});
	ASSERT_EQ(buffer.numSamples, static_cast<int32_t>(held.size()));
	EXPECT_TRUE(std::equal(held.begin(), held.end(), buffer.samples));
	EXPECT_EQ(bufferInt(buffer.bufferId, AL_SIZE), buffer.numSamples * 2);
	EXPECT_EQ(buffer.format, AL_FORMAT_MONO16);
	EXPECT_EQ(buffer.sampleRate, 44100);
}

// Refused before anything that size is allocated (OpenAL would copy it all); a file whose length is
// unknown stops decoding at the budget.
TEST_F(OpenAL_BufferTest, ASoundDecodingPastTheBudgetIsRefused) {
	struct Case {
		const char* name;
		int channels;
		uint64_t claimed;
		uint64_t written;
		int64_t peakGrowthBelow;
	};
	const int64_t MiB = 1024 * 1024;
	const Case cases[] = {
		{"mono one sample over", 1, DECODED_BUDGET_SAMPLES + 1, 1000, 32 * MiB},
		{"stereo one frame over", 2, DECODED_BUDGET_SAMPLES / 2 + 1, 1000, 32 * MiB},
		{"far over", 2, 400000000, 1000, 32 * MiB},
		// Decoding stops once the budget is full, and nothing of it stays.
		{"length unknown", 2, 0, DECODED_BUDGET_SAMPLES / 2 + 4096, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string path = dir.file(std::string(c.name) + ".flac");
		writeFlacClaiming(path, c.channels, c.claimed, c.written);
		const int64_t peakBefore = peakResidentBytes();
		LogCapture log;
		OpenAL_SoundSimple sound(path.c_str(), false, false, "sfx");
		EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{"Sound file \"" + path
			+ "\" would decode to more than 256 MiB: a sound that long should stream"});
		if (c.peakGrowthBelow > 0) {
			EXPECT_LT(peakResidentBytes() - peakBefore, c.peakGrowthBelow);
		}
		expectEmptyAndStopsAtOnce(sound);
	}
}

// With warnings raising, the buffer name made before decoding goes back to OpenAL. OpenAL hands
// out the lowest free name, so the name a probe was given and gave back is the one the constructor
// gets.
TEST_F(OpenAL_BufferTest, AWarningThatRaisesGivesTheBufferNameBack) {
	// The first buffer opens the device.
	OpenAL_Buffer opened(nullptr);
	ALuint probe = 0;
	alGenBuffers(1, &probe);
	ASSERT_NE(probe, 0u);
	alDeleteBuffers(1, &probe);

	throwOnWarning = true;
	EXPECT_THROW(OpenAL_Buffer(dir.file("missing.wav").c_str()), FernException);
	throwOnWarning = false;
	EXPECT_FALSE(alIsBuffer(probe));
	ALuint next = 0;
	alGenBuffers(1, &next);
	EXPECT_EQ(next, probe) << "the constructor's name was given back";
	alDeleteBuffers(1, &next);
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAL_BufferTest, HeaderLengthsBeyondThirtyTwoBitsLoadNothing) {
	struct Case {
		int channels;
		uint64_t frames;
	};
	const Case cases[] = {
		{2, (1ull << 30) + 5},  // 2^31 + 10 samples: negative in 32 bits
		{2, (1ull << 31) + 50}, // 2^32 + 100 samples: wraps to 100 in 32 bits
		{1, 3000000000ull},     // fits no int32
		{1, 0x50000000ull},     // fits an int32, but its byte size does not
		{4, 1ull << 33},
	};
	int index = 0;
	for (const Case& c : cases) {
		std::string path = dir.file("corrupt" + std::to_string(index++) + ".flac");
		SCOPED_TRACE(path);
		writeFlacClaiming(path, c.channels, c.frames);
		{
			// libsndfile believes the header: the count reaches the buffer as written.
			SF_INFO info{};
			SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
			ASSERT_NE(file, nullptr);
			ASSERT_EQ(static_cast<uint64_t>(info.frames), c.frames);
			sf_close(file);
		}

		LogCapture log;
		OpenAL_SoundSimple sound(path.c_str(), false, false, "sfx");
		EXPECT_TRUE(log.has(LogLevel::Warning, "Sound file too long to load: " + path));
		expectEmptyAndStopsAtOnce(sound);
	}
}

TEST_F(OpenAL_BufferTest, TheDeviceOpensOnceAndAgainAfterTeardown) {
	writeSound(dir.file("a.wav"), 1, sineWave(100, 441, 1000));
	EXPECT_FALSE(NodeOpenAL::initialized);

	auto* first = new OpenAL_Buffer(dir.file("a.wav").c_str());
	ASSERT_TRUE(NodeOpenAL::initialized);
	ALCdevice* device = NodeOpenAL::device;
	ASSERT_NE(device, nullptr);
	ASSERT_NE(NodeOpenAL::context, nullptr);
	EXPECT_EQ(alcGetCurrentContext(), NodeOpenAL::context);

	auto* second = new OpenAL_Buffer(nullptr);
	EXPECT_EQ(NodeOpenAL::device, device);
	EXPECT_NE(second->bufferId, first->bufferId);
	EXPECT_EQ(second->numSamples, 0);
	EXPECT_TRUE(alIsBuffer(second->bufferId));

	// The fixed listener.
	ALfloat orientation[6] = {};
	alGetListenerfv(AL_ORIENTATION, orientation);
	EXPECT_EQ(std::vector<ALfloat>(orientation, orientation + 6), (std::vector<ALfloat>{0, 0, -1, 0, 1, 0}));
	delete first;
	delete second;

	closeOpenAL();
	EXPECT_FALSE(NodeOpenAL::initialized);
	EXPECT_EQ(NodeOpenAL::device, nullptr);
	EXPECT_EQ(NodeOpenAL::context, nullptr);
	EXPECT_EQ(alcGetCurrentContext(), nullptr);

	OpenAL_Buffer again(dir.file("a.wav").c_str());
	EXPECT_TRUE(NodeOpenAL::initialized);
	EXPECT_NE(NodeOpenAL::device, nullptr);
	EXPECT_EQ(alcGetCurrentContext(), NodeOpenAL::context);
	EXPECT_EQ(bufferInt(again.bufferId, AL_SIZE), 200);
}

// The samples come from the bytes of the file as it was when opened: a link swapped between a
// look and the open never makes libsndfile wait on a FIFO or read a device.
TEST_F(OpenAL_BufferTest, ALinkSwappedUnderTheSoundGivesItsSamplesOrARefusalWithoutWaiting) {
	const std::string tone = toneFile(441);
	SwappingLink link(dir.path().string(), readFileText(tone));
	const std::string refusal = "Sound file \"" + link.path() + "\" could not be opened: it ";
	std::map<std::string, long> outcomes;
	long calls = 0;
	const auto openOnce = [&] {
		LogCapture log;
		OpenAL_Buffer buffer(link.path().c_str());
		const std::vector<std::string> warnings = log.of(LogLevel::Warning);
		if (warnings.empty() && buffer.numSamples == 441) {
			++outcomes["whole"];
		} else if (buffer.numSamples == 0 && warnings.size() == 1 && warnings[0].rfind(refusal, 0) == 0
			&& SwappingLink::isRefusalOfWhatIsNotAFile(warnings[0].substr(refusal.size()))) {
			++outcomes["refused"];
		} else {
			++outcomes[warnings.empty() ? std::to_string(buffer.numSamples) + " samples" : warnings[0]];
		}
	};
	EXPECT_TRUE(link.readsPromptly(openOnce, 1.0, calls)) << "a sound waited on what the link reached";
	EXPECT_GT(outcomes["whole"], 0);
	EXPECT_GT(outcomes["refused"], 0);
	for (const auto& outcome : outcomes) {
		EXPECT_TRUE(outcome.first == "whole" || outcome.first == "refused") << outcome.first << " x " << outcome.second;
	}
}
