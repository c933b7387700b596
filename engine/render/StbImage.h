#pragma once

// stb_image and stb_image_write, built here (StbImage.cpp) instead of taken prebuilt: every block
// the decoder allocates starts zeroed, so a corrupt file decodes the same whatever the heap held,
// and a failed internal check of the decoder ends the decode as a failure instead of the process.
// Pixels the decoder returns are malloc'd: free them with free() or stbi_image_free.

#include <cstddef>
#include <string>

struct PictureSize {
	int width = 0;
	int height = 0;
	int channels = 0;
};

// The size the picture's header declares, read without decoding; false with why in `reason`.
bool readPictureSize(const unsigned char* bytes, size_t count, PictureSize& declared, std::string& reason);

// The picture decoded with its own channel count (row 0 first, tightly packed), or null with why
// in `reason`. Whatever fails inside the decoder, all it allocated is freed.
unsigned char* decodePicture(const unsigned char* bytes, size_t count, PictureSize& decoded, std::string& reason);

// The largest block the decoder asked for on this thread since the last call: tells whether a
// refused picture was decoded all the same.
size_t takeLargestDecoderBlock();
