#pragma once

#include "Poll.h"
#include "TempDir.h"

#include <AL/al.h>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class SoundFileType { WAV, OGG };

// Writes interleaved 16-bit samples as a 44100 Hz sound file (16-bit PCM WAV or Ogg Vorbis).
void writeSound(const std::string& path, int channels, const std::vector<int16_t>& samples,
                SoundFileType type = SoundFileType::WAV);
// Interleaved samples libsndfile decodes from the file, read chunk by chunk until it gives no more
// (a truncated Ogg does not know its own length).
std::vector<int16_t> samplesDecodedInChunks(const std::string& path);

// The first half of the bytes of `source` as `name` in `dir`, as an interrupted copy leaves it.
std::string copyFirstHalf(const std::string& source, const TempDir& dir, const std::string& name);

// A mono sine; frequencies that are multiples of 441 Hz have whole periods in every 100 frames.
std::vector<int16_t> sineWave(int frames, double frequency, double amplitude);

class OpenAL_SoundStream;

// Makes a stream with `make`, plays it and pauses it once its first chunk has finished, before
// any update. Mixing runs in real time: when this thread was held up until the whole ring had
// played, the attempt is dropped together with the device (a wave file starts over) and made
// again. Returns whether the stream ended up paused.
bool pauseAfterFirstChunk(std::unique_ptr<OpenAL_SoundStream>& stream,
                          const std::function<std::unique_ptr<OpenAL_SoundStream>()>& make);

// Every test runs as its own process: OpenAL reads its backend choice once, at its first call.
// Audio tests that need a working device without output use the null backend.
class NullDeviceTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// A mono 441 Hz tone of `frames` frames, as a WAV file in `dir`.
	std::string toneFile(int frames = 4410);
	// A WAV file in `dir` whose samples count 0..999 over and over, so neighbouring chunks differ.
	std::string rampFile(int channels, int frames);

	TempDir dir;
};

// A source's or buffer's parameter as OpenAL reports it (a sentinel where it has none).
ALint sourceInt(ALuint source, ALenum parameter);
ALfloat sourceFloat(ALuint source, ALenum parameter);
glm::vec3 sourceVec3(ALuint source, ALenum parameter);
ALint bufferInt(ALuint buffer, ALenum parameter);
// The same of a sound's source.
class OpenAL_Sound;
ALint sourceInt(const OpenAL_Sound& sound, ALenum parameter);
ALfloat sourceFloat(const OpenAL_Sound& sound, ALenum parameter);
glm::vec3 sourceVec3(const OpenAL_Sound& sound, ALenum parameter);

// Routes OpenAL's mix into a WAV file in `dir` (mono, 16-bit, 44100 Hz). The file is complete
// once the device is closed.
class WaveOutput {
public:
	explicit WaveOutput(const TempDir& dir);

	std::string path;

	// The mixed samples.
	std::vector<int16_t> read() const;
	// The RIFF size field of the file's header, which the backend writes when the device closes.
	uint32_t riffSize() const;
};

// Runs of equal level after quantising each sample to round(sample / step); runs shorter than
// `minLength` (transitions) are dropped.
struct LevelRun {
	int level;
	int length;
};
std::vector<LevelRun> levelRuns(const std::vector<int16_t>& samples, int step, int minLength);
// The same without silent runs, with neighbours of equal level joined (a pause inside a chunk
// becomes one run again).
std::vector<LevelRun> heardLevels(const std::vector<int16_t>& samples, int step, int minLength);

// First and one-past-last sample whose magnitude exceeds `threshold` (0, 0 when none).
std::pair<size_t, size_t> activeRegion(const std::vector<int16_t>& samples, int threshold = 64);
// Amplitude of one sine frequency over samples [first, first + count), by correlation.
double toneAmplitude(const std::vector<int16_t>& samples, size_t first, size_t count, double frequency);
// Amplitudes of two tones (multiples of 441 Hz) measured where both sound in full; fails the
// test when they never do.
std::pair<double, double> levelsWhereBothSound(const std::vector<int16_t>& samples, double first, double second);
