#include "audio/OpenAL_Buffer.h"

#include "core/FileUtils.h"
#include "core/Log.h"

#include <sndfile.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

// Closed and freed however decoding ends: a warning may raise.
struct SoundFileCloser {
	void operator()(SNDFILE* handle) const {
		sf_close(handle);
	}
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct SampleFree {
	void operator()(int16_t* samples) const {
		std::free(samples);
	}
};
using Samples = std::unique_ptr<int16_t, SampleFree>;

// Interleaved samples the header claims, or -1 (after a warning) when OpenAL could not take them:
// it takes the byte size as a 32-bit int, and a corrupt header can claim any length.
int32_t claimedSamples(const std::string& file, const SF_INFO& info) {
	const int64_t limit = std::numeric_limits<int32_t>::max() / 2;
	const int64_t frames = info.frames;
	const int64_t channels = info.channels;
	if (frames < 0 || channels < 0 || frames > limit || frames * channels > limit) {
		logWarning("Sound file too long to load: " + file);
		return -1;
	}
	return static_cast<int32_t>(frames * channels);
}

// What is decoded plays; the rest stays silent.
void readAll(const std::string& file, SNDFILE* handle, int16_t* samples, int32_t total) {
	const sf_count_t read = sf_read_short(handle, samples, total);
	if (read >= total) {
		return;
	}
	const std::string reason = sf_error(handle) != SF_ERR_NO_ERROR
		? std::string(sf_strerror(handle))
		: "it ends after " + std::to_string(read) + " of " + std::to_string(total) + " samples";
	logWarning("Sound file \"" + file + "\" could not be decoded whole: " + reason);
}

} // namespace

OpenAL_Buffer::OpenAL_Buffer(const char* file) : NodeResource(true) {
	alGenBuffers(1, &bufferId);
	if (file == nullptr) {
		return;
	}
	// A warning may raise, and a constructor that does not finish runs no destructor.
	try {
		decode(file);
	} catch (...) {
		alDeleteBuffers(1, &bufferId);
		throw;
	}
}

OpenAL_Buffer::~OpenAL_Buffer() {
	alDeleteBuffers(1, &bufferId);
	std::free(samples);
}

void OpenAL_Buffer::decode(const std::string& file) {
	// libsndfile opens the file itself: what it must not open (a FIFO would block it) is
	// refused first. Either way the sound plays as silence.
	const std::string refusal = fileRefusal(file, FileKind::Sound);
	if (!refusal.empty()) {
		logWarning("Sound file \"" + file + "\" could not be opened: it " + refusal);
		return;
	}
	SF_INFO info;
	std::memset(&info, 0, sizeof(info));
	const SoundFile handle(sf_open(file.c_str(), SFM_READ, &info));
	if (handle == nullptr) {
		logWarning("Sound file \"" + file + "\" could not be opened: " + sf_strerror(nullptr));
		return;
	}
	const int32_t total = claimedSamples(file, info);
	if (total < 0) {
		return;
	}
	// calloc: zero-filled (a short read leaves silence), and a failure is an answer, not a throw.
	Samples decoded(total > 0 ? static_cast<int16_t*>(std::calloc(total, sizeof(int16_t))) : nullptr);
	if (total > 0 && decoded == nullptr) {
		logWarning("Not enough memory to load sound file: " + file);
		return;
	}
	if (total > 0) {
		readAll(file, handle.get(), decoded.get(), total);
	}

	samples = decoded.release();
	numSamples = total;
	sampleRate = info.samplerate;
	format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
	if (numSamples > 0) {
		alBufferData(bufferId, format, samples, numSamples * 2, sampleRate);
	}
}

int OpenAL_Buffer::channelCount() const {
	return format == AL_FORMAT_STEREO16 ? 2 : 1;
}

int32_t OpenAL_Buffer::numFrames() const {
	return numSamples / channelCount();
}
