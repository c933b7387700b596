// Sound files: the header checks of the decoded buffer and the chunk refills of a stream.
#include "FuzzSupport.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundStream.h"

#include <cstdlib>

// Stands in for OpenAL's own: no device is needed, and every byte handed over is read here,
// so a refill past the decoded samples is an out-of-bounds read that AddressSanitizer sees.
extern "C" void alBufferData(ALuint, ALenum format, const ALvoid* data, ALsizei size, ALsizei frequency) {
	if (size < 0 || frequency <= 0 || (format != AL_FORMAT_MONO16 && format != AL_FORMAT_STEREO16)) {
		std::abort();
	}
	if (size > 0 && data == nullptr) {
		std::abort();
	}
	const auto* bytes = static_cast<const volatile unsigned char*>(data);
	unsigned sum = 0;
	for (ALsizei i = 0; i < size; ++i) {
		sum += bytes[i];
	}
	(void)sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".ogg");
	{
		OpenAL_Buffer buffer(path.c_str());
	}
	// An odd chunk size so that chunks of a stereo file end mid-frame unless rounded.
	OpenAL_SoundStream stream(path.c_str(), false, 1001, 3, "sfx");
	for (int i = 0; i < 100000 && stream.fillBuffer(stream.bufferIds[0]) != 0; ++i) {
	}
	return 0;
}
