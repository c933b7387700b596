#include "audio/OpenAL_Buffer.h"

#include "core/FileUtils.h"
#include "core/Log.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

// OpenAL takes the byte size as a 32-bit int, and a corrupt header can claim any length.
constexpr int64_t SAMPLE_LIMIT = std::numeric_limits<int32_t>::max() / 2;
// What a sound loaded whole may take once decoded: longer ones are for streaming. The README
// gives it.
constexpr int64_t DECODED_BUDGET_BYTES = int64_t(256) * 1024 * 1024;
constexpr int64_t DECODED_BUDGET_SAMPLES = DECODED_BUDGET_BYTES / int64_t(sizeof(int16_t));
// Frames decoded at a time when the length is unknown.
constexpr sf_count_t CHUNK_FRAMES = 64 * 1024;

// The file's bytes, read once, as libsndfile's virtual file.
struct MemoryFile {
	const std::string& bytes;
	sf_count_t position = 0;
};

sf_count_t memoryLength(void* data) {
	return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
	auto* file = static_cast<MemoryFile*>(data);
	sf_count_t base = 0;
	if (whence == SEEK_CUR) {
		base = file->position;
	} else if (whence == SEEK_END) {
		base = static_cast<sf_count_t>(file->bytes.size());
	} else if (whence != SEEK_SET) {
		return -1;
	}
	// Offsets come from the file's own headers: the sum must not overflow. Past the end is
	// allowed, as for a file; reads there find nothing.
	if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0) {
		return -1;
	}
	file->position = base + offset;
	return file->position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* data) {
	auto* file = static_cast<MemoryFile*>(data);
	const sf_count_t left = static_cast<sf_count_t>(file->bytes.size()) - file->position;
	const sf_count_t taken = std::max<sf_count_t>(0, std::min(count, left));
	if (taken > 0) {
		std::memcpy(destination, file->bytes.data() + file->position, static_cast<size_t>(taken));
		file->position += taken;
	}
	return taken;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
	return 0;
}

sf_count_t memoryTell(void* data) {
	return static_cast<MemoryFile*>(data)->position;
}

// Why the file was not read, worded as libsndfile worded it when it opened the file itself.
std::string openProblem(const std::string& problem, int error) {
	if (isRefusal(problem) || error == 0) {
		return "it " + problem;
	}
	return std::string("System error : ") + std::strerror(error) + ".";
}

void warnOverBudget(const std::string& file) {
	logWarning("Sound file \"" + file + "\" would decode to more than " + std::to_string(DECODED_BUDGET_BYTES / (1024 * 1024))
		+ " MiB: a sound that long should stream");
}

// Interleaved samples the header claims, or -1 (after a warning) when they are not loaded.
int64_t claimedSamples(const std::string& file, const SF_INFO& info) {
	const int64_t frames = info.frames;
	const int64_t channels = info.channels;
	if (frames < 0 || channels < 0 || frames > SAMPLE_LIMIT || frames * channels > SAMPLE_LIMIT) {
		logWarning("Sound file too long to load: " + file);
		return -1;
	}
	if (frames * channels > DECODED_BUDGET_SAMPLES) {
		warnOverBudget(file);
		return -1;
	}
	return frames * channels;
}

// What is decoded plays; the rest stays silent.
void readAll(const std::string& file, SNDFILE* handle, int16_t* samples, int64_t total) {
	const sf_count_t read = sf_read_short(handle, samples, total);
	if (read >= total) {
		return;
	}
	const std::string reason = sf_error(handle) != SF_ERR_NO_ERROR
		? std::string(sf_strerror(handle))
		: "it ends after " + std::to_string(read) + " of " + std::to_string(total) + " samples";
	logWarning("Sound file \"" + file + "\" could not be decoded whole: " + reason);
}

// A file that cannot tell its length (a truncated Ogg) is decoded chunk by chunk as far as its
// data goes, within the budget. False (after a warning) when nothing is to be kept.
bool readUntilTheEnd(const std::string& file, SNDFILE* handle, int channels, Samples& decoded, int64_t& total) {
	const int64_t chunk = CHUNK_FRAMES * channels;
	const int64_t budget = DECODED_BUDGET_SAMPLES - DECODED_BUDGET_SAMPLES % channels;
	int64_t capacity = 0;
	total = 0;
	while (true) {
		if (total == capacity) {
			if (capacity == budget) {
				// Full: one more frame means the sound is over the budget.
				std::vector<int16_t> frame(static_cast<size_t>(channels));
				if (sf_readf_short(handle, frame.data(), 1) > 0) {
					warnOverBudget(file);
					return false;
				}
				break;
			}
			const int64_t wanted = std::min(std::max(capacity * 2, chunk * 4), budget);
			auto* grown = static_cast<int16_t*>(std::realloc(decoded.get(), static_cast<size_t>(wanted) * sizeof(int16_t)));
			if (grown == nullptr) {
				logWarning("Not enough memory to load sound file: " + file);
				return false;
			}
			(void)decoded.release();
			decoded.reset(grown);
			capacity = wanted;
		}
		const sf_count_t frames = std::min<int64_t>(CHUNK_FRAMES, (capacity - total) / channels);
		const sf_count_t read = sf_readf_short(handle, decoded.get() + total, frames);
		if (read <= 0) {
			break;
		}
		total += read * channels;
	}
	if (total == 0) {
		decoded.reset();
	} else if (total < capacity) {
		// What is kept is what plays; a failed shrink keeps the larger block.
		if (auto* fitted = static_cast<int16_t*>(std::realloc(decoded.get(), static_cast<size_t>(total) * sizeof(int16_t)))) {
			(void)decoded.release();
			decoded.reset(fitted);
		}
	}
	const std::string reason = sf_error(handle) != SF_ERR_NO_ERROR ? std::string(sf_strerror(handle)) + "; " : "";
	logWarning("Sound file \"" + file + "\" could not be decoded whole: " + reason + "its length is unknown; it ends after "
		+ std::to_string(total) + " samples");
	return true;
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
	// Read once, by a reader that opens nothing it must not (a FIFO would block): libsndfile gets
	// the bytes, never the path. Either way a refusal plays as silence.
	std::string bytes;
	std::string problem;
	errno = 0;
	if (!readRegularFile(file, FileKind::Sound, bytes, problem)) {
		const int error = errno;
		logWarning("Sound file \"" + file + "\" could not be opened: " + openProblem(problem, error));
		return;
	}
	MemoryFile memory{bytes};
	SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
	SF_INFO info;
	std::memset(&info, 0, sizeof(info));
	const SoundFile handle(sf_open_virtual(&io, SFM_READ, &info, &memory));
	if (handle == nullptr) {
		logWarning("Sound file \"" + file + "\" could not be opened: " + sf_strerror(nullptr));
		return;
	}
	Samples decoded;
	int64_t total = 0;
	if (info.frames == SF_COUNT_MAX && info.channels > 0) {
		if (!readUntilTheEnd(file, handle.get(), info.channels, decoded, total)) {
			return;
		}
	} else {
		total = claimedSamples(file, info);
		if (total < 0) {
			return;
		}
		// calloc: zero-filled (a short read leaves silence), and a failure is an answer, not a throw.
		decoded.reset(total > 0 ? static_cast<int16_t*>(std::calloc(static_cast<size_t>(total), sizeof(int16_t))) : nullptr);
		if (total > 0 && decoded == nullptr) {
			logWarning("Not enough memory to load sound file: " + file);
			return;
		}
		if (total > 0) {
			readAll(file, handle.get(), decoded.get(), total);
		}
	}

	samples = decoded.release();
	numSamples = static_cast<int32_t>(total);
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
