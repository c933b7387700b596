/*
 * Helpers shared by the audio tests. They write and decode sound files through libsndfile and
 * generate sine and ramp samples at 44100 Hz. They read OpenAL parameters, falling back to
 * sentinels, and route OpenAL's mix into a WAV file through the wave backend. The mixed samples
 * can then be reduced to runs of quantised level, the span where sound is audible, or the
 * amplitude of a given tone.
 */
#include "AudioTestSupport.h"

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Sound.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

void writeSound(const std::string& path, int channels, const std::vector<int16_t>& samples, SoundFileType type) {
	SF_INFO info;
	// Reading requires a zeroed format field, so every SF_INFO starts zeroed before its fields are
	// set.
	std::memset(&info, 0, sizeof(info));
	info.samplerate = 44100;
	info.channels = channels;
	info.format = type == SoundFileType::WAV ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	if (file == nullptr) {
		// With a null handle, sf_strerror reports why the last sf_open failed.
		throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
	}
	// The count is in samples, not frames, so the interleaved vector is written whole.
	sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
	sf_close(file);
}

std::vector<int16_t> samplesDecodedInChunks(const std::string& path) {
	SF_INFO info;
	std::memset(&info, 0, sizeof(info));
	SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
	if (file == nullptr) {
		throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
	}
	std::vector<int16_t> samples;
	// The buffer holds 4096 frames of every channel, so each read stays a multiple of the channel
	// count; for stereo that is 8192 samples.
	std::vector<int16_t> chunk(4096 * static_cast<size_t>(info.channels));
	sf_count_t read = 0;
	// The loop stops only when a read returns nothing, so it also works when the header gives no
	// usable length.
	while ((read = sf_read_short(file, chunk.data(), static_cast<sf_count_t>(chunk.size()))) > 0) {
		samples.insert(samples.end(), chunk.begin(), chunk.begin() + read);
	}
	sf_close(file);
	return samples;
}

std::string copyFirstHalf(const std::string& source, const TempDir& dir, const std::string& name) {
	const std::string whole = readFileText(source);
	const std::string path = dir.file(name);
	// The size is rounded down: a 1001-byte file leaves 500 bytes.
	writeFileText(path, whole.substr(0, whole.size() / 2));
	return path;
}

std::vector<int16_t> sineWave(int frames, double frequency, double amplitude) {
	std::vector<int16_t> samples(frames);
	for (int i = 0; i < frames; ++i) {
		// The angle is 2π·441·i/44100 = 2π·i/100 at 441 Hz, so i = 25 gives sin(π/2) and the full
		// amplitude.
		samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * frequency * i / 44100.0)));
	}
	return samples;
}

bool pauseAfterFirstChunk(std::unique_ptr<OpenAL_SoundStream>& stream,
                          const std::function<std::unique_ptr<OpenAL_SoundStream>()>& make) {
	for (int attempt = 0; attempt < 5; ++attempt) {
		stream = make();
		stream->play(false);
		ALuint id = stream->source->sourceId;
		// This records whether a buffer finished before the poll gave up, so the check runs after
		// the pause either way.
		bool finished = pollUntil([&] {
			ALint processed = 0;
			alGetSourcei(id, AL_BUFFERS_PROCESSED, &processed);
			return processed >= 1;
		});
		stream->pause();
		// If the query fails, the preset AL_STOPPED leaves the attempt counted as failed.
		ALint state = AL_STOPPED;
		alGetSourcei(id, AL_SOURCE_STATE, &state);
		if (finished && state == AL_PAUSED) {
			return true;
		}
		// The stream is released before the device closes, and the next attempt opens a fresh
		// device.
		stream.reset();
		closeOpenAL();
	}
	return false;
}

void NullDeviceTest::SetUp() {
	setenv("ALSOFT_DRIVERS", "null", 1);
}

void NullDeviceTest::TearDown() {
	closeOpenAL();
}

std::string NullDeviceTest::toneFile(int frames) {
	// The frame count is part of the name, so tones of different lengths in one test never share a
	// file.
	std::string path = dir.file("tone" + std::to_string(frames) + ".wav");
	writeSound(path, 1, sineWave(frames, 441, 8000));
	return path;
}

std::string NullDeviceTest::rampFile(int channels, int frames) {
	std::string path = dir.file(std::to_string(channels) + "x" + std::to_string(frames) + ".wav");
	std::vector<int16_t> samples(static_cast<size_t>(channels) * frames);
	for (size_t i = 0; i < samples.size(); ++i) {
		// Interleaved samples count on across channels: sample 1234 holds 234.
		samples[i] = static_cast<int16_t>(i % 1000);
	}
	writeSound(path, channels, samples);
	return path;
}

ALint sourceInt(ALuint source, ALenum parameter) {
	// OpenAL leaves the value untouched when the query fails, so -12345 shows up in place of a
	// real value.
	ALint value = -12345;
	alGetSourcei(source, parameter, &value);
	return value;
}

ALfloat sourceFloat(ALuint source, ALenum parameter) {
	ALfloat value = -12345.0f;
	alGetSourcef(source, parameter, &value);
	return value;
}

glm::vec3 sourceVec3(ALuint source, ALenum parameter) {
	glm::vec3 value(-99.0f);
	alGetSource3f(source, parameter, &value.x, &value.y, &value.z);
	return value;
}

ALint sourceInt(const OpenAL_Sound& sound, ALenum parameter) {
	return sourceInt(sound.source->sourceId, parameter);
}

ALfloat sourceFloat(const OpenAL_Sound& sound, ALenum parameter) {
	return sourceFloat(sound.source->sourceId, parameter);
}

glm::vec3 sourceVec3(const OpenAL_Sound& sound, ALenum parameter) {
	return sourceVec3(sound.source->sourceId, parameter);
}

ALint bufferInt(ALuint buffer, ALenum parameter) {
	ALint value = -12345;
	alGetBufferi(buffer, parameter, &value);
	return value;
}

// The config file selects the wave driver in mono 16-bit at 44100 Hz and points it at path;
// ALSOFT_CONF makes OpenAL read it.
WaveOutput::WaveOutput(const TempDir& dir) : path(dir.file("mix.wav")) {
	std::string config = dir.file("alsoft.conf");
	writeFileText(config, "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n"
	                      "[wave]\nfile=" + path + "\n");
	setenv("ALSOFT_CONF", config.c_str(), 1);
	// The suite selects the null backend through this variable, which overrides the file.
	setenv("ALSOFT_DRIVERS", "wave", 1);
}

std::vector<int16_t> WaveOutput::read() const {
	SF_INFO info;
	std::memset(&info, 0, sizeof(info));
	SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
	if (file == nullptr) {
		return {};
	}
	// info.frames counts frames, so the product gives the interleaved sample count for the single
	// read.
	std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
	sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
	sf_close(file);
	return samples;
}

uint32_t WaveOutput::riffSize() const {
	std::ifstream file(path, std::ios::binary);
	unsigned char header[8] = {};
	file.read(reinterpret_cast<char*>(header), 8);
	// The field is little-endian. The top byte is widened before the 24-bit shift so it cannot
	// overflow a signed int. Bytes that a short file fails to supply stay zero.
	return header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
}

namespace {

// Appends the run, joined to the last one when that has the same level.
void appendRun(std::vector<LevelRun>& runs, const LevelRun& run) {
	if (!runs.empty() && runs.back().level == run.level) {
		runs.back().length += run.length;
	} else {
		runs.push_back(run);
	}
}

} // namespace

std::vector<LevelRun> levelRuns(const std::vector<int16_t>& samples, int step, int minLength) {
	std::vector<LevelRun> all;
	for (int16_t sample : samples) {
		// Rounding is half away from zero: sample 250 with step 100 gives level 3.
		appendRun(all, {static_cast<int>(std::lround(static_cast<double>(sample) / step)), 1});
	}
	std::vector<LevelRun> kept;
	for (const LevelRun& run : all) {
		if (run.length >= minLength) {
			// Joining rejoins runs split by a dropped transition: levels 3×50, 2×1, 3×40 with
			// minLength 5 become a single 3×90.
			appendRun(kept, run);
		}
	}
	return kept;
}

std::vector<LevelRun> heardLevels(const std::vector<int16_t>& samples, int step, int minLength) {
	std::vector<LevelRun> heard;
	for (const LevelRun& run : levelRuns(samples, step, minLength)) {
		// Dropping silent runs lets the runs on either side of the silence merge when they share a
		// level.
		if (run.level != 0) {
			appendRun(heard, run);
		}
	}
	return heard;
}

std::pair<size_t, size_t> activeRegion(const std::vector<int16_t>& samples, int threshold) {
	// Starting first at size and last at 0 makes an empty input, or one with no loud sample, end
	// up returning {0, 0}.
	size_t first = samples.size();
	size_t last = 0;
	for (size_t i = 0; i < samples.size(); ++i) {
		if (std::abs(samples[i]) > threshold) {
			first = std::min(first, i);
			last = i + 1;
		}
	}
	if (first >= last) {
		return {0, 0};
	}
	return {first, last};
}

double toneAmplitude(const std::vector<int16_t>& samples, size_t first, size_t count, double frequency) {
	double inPhase = 0.0;
	double quadrature = 0.0;
	// The loop stops at the end of samples, but the division still uses the full count.
	for (size_t i = first; i < first + count && i < samples.size(); ++i) {
		double angle = 2.0 * M_PI * frequency * static_cast<double>(i) / 44100.0;
		inPhase += samples[i] * std::cos(angle);
		quadrature += samples[i] * std::sin(angle);
	}
	// Over whole periods, a sine of amplitude A correlates to A·count/2, so A = 8000 over 1000
	// frames gives 4,000,000 and then 8000.
	return 2.0 * std::hypot(inPhase, quadrature) / static_cast<double>(count);
}

std::pair<double, double> levelsWhereBothSound(const std::vector<int16_t>& samples, double first, double second) {
	// Windows of 1000 frames hold whole periods of both tones, so each one's measure ignores the other.
	const size_t window = 1000;
	// A trailing partial window is left out.
	const size_t count = samples.size() / window;
	std::vector<double> a(count);
	std::vector<double> b(count);
	double peakA = 0.0;
	double peakB = 0.0;
	for (size_t w = 0; w < count; ++w) {
		a[w] = toneAmplitude(samples, w * window, window, first);
		b[w] = toneAmplitude(samples, w * window, window, second);
		peakA = std::max(peakA, a[w]);
		peakB = std::max(peakB, b[w]);
	}
	// Where both sound, leaving out the windows where either starts or stops.
	std::vector<size_t> both;
	// Each window needs a neighbour on both sides, so the first and last windows are never
	// counted.
	for (size_t w = 1; w + 1 < count; ++w) {
		auto full = [&](const std::vector<double>& level, double peak) {
			return level[w - 1] > peak / 2 && level[w] > peak / 2 && level[w + 1] > peak / 2;
		};
		if (full(a, peakA) && full(b, peakB)) {
			both.push_back(w);
		}
	}
	// EXPECT rather than ASSERT, so the function still returns a value after a failure.
	EXPECT_GE(both.size(), 2u) << "the two tones hardly overlap";
	if (both.empty()) {
		return {0.0, 0.0};
	}
	double sumA = 0.0;
	double sumB = 0.0;
	for (size_t w : both) {
		sumA += a[w];
		sumB += b[w];
	}
	// The result is the mean of each tone's amplitude over the windows where both sound.
	return {sumA / both.size(), sumB / both.size()};
}
