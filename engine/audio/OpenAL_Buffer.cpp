#include "audio/OpenAL_Buffer.h"

#include "core/Log.h"

#include <sndfile.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

OpenAL_Buffer::OpenAL_Buffer(const char* file) : NodeResource(true) {
	alGenBuffers(1, &bufferId);
	if (file == nullptr) {
		return;
	}
	decode(file);
}

OpenAL_Buffer::~OpenAL_Buffer() {
	alDeleteBuffers(1, &bufferId);
	std::free(samples);
}

void OpenAL_Buffer::decode(const char* file) {
	SF_INFO info;
	std::memset(&info, 0, sizeof(info));
	SNDFILE* handle = sf_open(file, SFM_READ, &info);
	if (handle == nullptr) {
		return;
	}

	// OpenAL takes the byte size as a 32-bit int. A corrupt header can claim any length:
	// check in 64 bits before allocating anything.
	const int64_t limit = std::numeric_limits<int32_t>::max() / 2;
	const int64_t frames = info.frames;
	const int64_t channels = info.channels;
	if (frames < 0 || channels < 0 || frames > limit || frames * channels > limit) {
		logWarning("Sound file too long to load: " + std::string(file));
		sf_close(handle);
		return;
	}
	const int32_t total = static_cast<int32_t>(frames * channels);

	// calloc: zero-filled (a short read leaves silence), and a failure is an answer, not a throw.
	int16_t* decoded = total > 0 ? static_cast<int16_t*>(std::calloc(total, sizeof(int16_t))) : nullptr;
	if (total > 0 && decoded == nullptr) {
		logWarning("Not enough memory to load sound file: " + std::string(file));
		sf_close(handle);
		return;
	}
	if (total > 0) {
		sf_read_short(handle, decoded, total);
	}
	sf_close(handle);

	samples = decoded;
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
