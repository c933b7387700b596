#include "AudioTestSupport.h"

#include "audio/Gain.h"
#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"
#include "core/Transform.h"

#include <chrono>
#include <memory>

// What OpenAL really mixes, read back from its wave-file backend (mono, 16-bit, 44100 Hz).
namespace {

class WaveOutputTest : public ::testing::Test {
protected:
	TempDir dir;
	WaveOutput output{dir};

	// Closes the device so the file is complete, and reads it.
	std::vector<int16_t> mixed() {
		closeOpenAL();
		return output.read();
	}

	template <class Sound>
	void playToEnd(Sound& sound, bool loop = false) {
		sound.play(loop);
		playToEndFromHere(sound);
	}

	// Updates every millisecond or so until the sound stops.
	template <class Sound>
	void playToEndFromHere(Sound& sound) {
		ASSERT_TRUE(pollUntil([&] {
			sound.update(nullptr);
			return sound.source->state == AL_STOPPED;
		}));
	}
};

// A stream file of six 0.05 s chunks at the levels 2000, 4000, ... 12000.
constexpr int CHUNK = 2205;
constexpr int LEVEL = 2000;

std::vector<int16_t> steppedLevels(int chunks) {
	std::vector<int16_t> samples;
	for (int chunk = 0; chunk < chunks; ++chunk) {
		samples.insert(samples.end(), CHUNK, static_cast<int16_t>(LEVEL * (chunk + 1)));
	}
	return samples;
}

// The heard chunk levels in order; every run that is not cut by the end of the file is one
// whole chunk long.
std::vector<int> heardChunks(const std::vector<int16_t>& samples, bool lastMayBeCut) {
	std::vector<LevelRun> runs = heardLevels(samples, LEVEL, 100);
	std::vector<int> levels;
	for (size_t i = 0; i < runs.size(); ++i) {
		levels.push_back(runs[i].level);
		if (!(lastMayBeCut && i + 1 == runs.size())) {
			EXPECT_NEAR(runs[i].length, CHUNK, 8) << "run " << i << " at level " << runs[i].level;
		}
	}
	return levels;
}

// The levels in order with silences (0) kept, from the first sound to the last.
std::vector<int> shapeOf(const std::vector<int16_t>& samples) {
	std::vector<int> shape;
	for (const LevelRun& run : levelRuns(samples, LEVEL, 100)) {
		if (run.level != 0 || !shape.empty()) {
			shape.push_back(run.level);
		}
	}
	while (!shape.empty() && shape.back() == 0) {
		shape.pop_back();
	}
	return shape;
}

} // namespace

TEST_F(WaveOutputTest, CategoryAndMasterGainScaleTheLevel) {
	writeSound(dir.file("tone.wav"), 1, sineWave(6615, 441, 20000));
	masterGain = 0.8f;
	categoryGain["sfx"] = 0.5f;
	OpenAL_SoundSimple sound(dir.file("tone.wav").c_str(), false, false, "sfx");
	playToEnd(sound);

	std::vector<int16_t> samples = mixed();
	auto region = activeRegion(samples);
	EXPECT_NEAR(static_cast<double>(region.second - region.first), 6615.0, 30.0);
	int peak = 0;
	for (int16_t s : samples) {
		peak = std::max(peak, std::abs(static_cast<int>(s)));
	}
	// 0.4 of the file's 20000.
	EXPECT_NEAR(peak, 8000, 40);
	EXPECT_NEAR(toneAmplitude(samples, region.first + 100, 6000, 441.0), 8000.0, 80.0);
}

TEST_F(WaveOutputTest, ASourceTwiceAsFarIsHalfAsLoud) {
	// Two tones at once, told apart by frequency: 441 Hz at distance 2, 882 Hz at distance 4.
	writeSound(dir.file("near.wav"), 1, sineWave(8820, 441, 16000));
	writeSound(dir.file("far.wav"), 1, sineWave(8820, 882, 16000));
	Transform scene;
	auto* nearSound = new OpenAL_SoundSimple(dir.file("near.wav").c_str(), true, true, "sfx");
	auto* farSound = new OpenAL_SoundSimple(dir.file("far.wav").c_str(), true, true, "sfx");
	Transform* nearNode = scene.addChild(nearSound);
	Transform* farNode = scene.addChild(farSound);
	nearNode->translate(0.0f, 0.0f, -2.0f);
	farNode->translate(0.0f, 0.0f, -2.0f);
	// The far one follows its node when it moves.
	nearSound->update(nullptr);
	farSound->update(nullptr);
	farNode->translate(0.0f, 0.0f, -2.0f);
	farSound->update(nullptr);

	nearSound->play(false);
	farSound->play(false);
	ASSERT_TRUE(pollUntil([&] {
		scene.update(nullptr);
		return nearSound->source->state == AL_STOPPED && farSound->source->state == AL_STOPPED;
	}));

	auto [nearLevel, farLevel] = levelsWhereBothSound(mixed(), 441.0, 882.0);
	// Inverse distance, reference distance 1, rolloff 1: gain 1 / distance.
	EXPECT_NEAR(nearLevel, 16000.0 / 2, 160.0);
	EXPECT_NEAR(farLevel, 16000.0 / 4, 80.0);
	EXPECT_NEAR(nearLevel / farLevel, 2.0, 0.04);
}

TEST_F(WaveOutputTest, AStreamPlaysEveryChunkInOrder) {
	writeSound(dir.file("steps.wav"), 1, steppedLevels(6));
	OpenAL_SoundStream stream(dir.file("steps.wav").c_str(), false, CHUNK, 4, "music");
	playToEnd(stream);
	EXPECT_FALSE(stream.streaming);
	EXPECT_EQ(heardChunks(mixed(), false), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(WaveOutputTest, AStreamResumesWherePaused) {
	writeSound(dir.file("steps.wav"), 1, steppedLevels(6));
	std::unique_ptr<OpenAL_SoundStream> paused;
	// The first chunk finishes before the pause; the frame's update comes after the pause.
	ASSERT_TRUE(pauseAfterFirstChunk(paused, [&] {
		return std::make_unique<OpenAL_SoundStream>(dir.file("steps.wav").c_str(), false, CHUNK, 4, "music");
	}));
	OpenAL_SoundStream& stream = *paused;
	stream.update(nullptr);
	// Paused for a few mixing periods, so that the gap is heard.
	auto resumeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(80);
	pollUntil([&] {
		stream.update(nullptr);
		return std::chrono::steady_clock::now() >= resumeAt;
	});
	playToEnd(stream);

	std::vector<int16_t> samples = mixed();
	EXPECT_EQ(heardChunks(samples, false), (std::vector<int>{1, 2, 3, 4, 5, 6}));
	// The pause is a silence inside the second chunk.
	std::vector<int> shape = shapeOf(samples);
	ASSERT_GE(shape.size(), 4u);
	EXPECT_EQ(std::vector<int>(shape.begin(), shape.begin() + 4), (std::vector<int>{1, 2, 0, 2}));
}

TEST_F(WaveOutputTest, AStreamThatRanDryGoesOnWithTheNextChunk) {
	// Five chunks: the ring holds four, the long frame's update queues the last one.
	writeSound(dir.file("steps.wav"), 1, steppedLevels(5));
	OpenAL_SoundStream stream(dir.file("steps.wav").c_str(), false, CHUNK, 4, "music");
	stream.play(false);
	// A long frame: no update until the queued chunks have all played.
	ASSERT_TRUE(pollUntil([&] {
		ALint state = AL_PLAYING;
		alGetSourcei(stream.source->sourceId, AL_SOURCE_STATE, &state);
		return state == AL_STOPPED;
	}));
	playToEndFromHere(stream);

	std::vector<int16_t> samples = mixed();
	EXPECT_EQ(heardChunks(samples, false), (std::vector<int>{1, 2, 3, 4, 5}));
	// With a gap where the ring was empty.
	std::vector<int> shape = shapeOf(samples);
	ASSERT_GE(shape.size(), 5u);
	EXPECT_EQ(std::vector<int>(shape.begin(), shape.begin() + 5), (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(WaveOutputTest, ALoopingStreamStartsOverAfterTheLastChunk) {
	writeSound(dir.file("steps.wav"), 1, steppedLevels(6));
	OpenAL_SoundStream stream(dir.file("steps.wav").c_str(), false, CHUNK, 4, "music");
	stream.play(true);
	// Until chunks 0 and 1 of the second pass have played: the ring wraps when the buffer of
	// chunk 3 finishes, then chunks 4, 5, the empty 6, 0 and 1 finish.
	bool wrapped = false;
	int32_t lastChunk = stream.chunkIndex;
	ASSERT_TRUE(pollUntil([&] {
		stream.update(nullptr);
		wrapped = wrapped || stream.chunkIndex < lastChunk;
		lastChunk = stream.chunkIndex;
		return wrapped && stream.currentSample >= 5 * CHUNK;
	}));
	EXPECT_TRUE(stream.streaming);
	stream.stop();

	std::vector<int> heard = heardChunks(mixed(), true);
	ASSERT_GE(heard.size(), 8u);
	EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
}
