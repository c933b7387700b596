#pragma once

// Test images made on the spot: pixel patterns, PNG files, GL read-back of textures, and a texture
// that counts its own deletion.

#include "TestTextures.h"

#include "render/Texture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace textest {

// Distinct bytes per pixel and channel, never 255, so no pixel reads as a nine-slice guide mark.
inline std::vector<uint8_t> pattern(int width, int height, int channels, int seed = 0) {
	std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
	for (size_t i = 0; i < pixels.size(); ++i) {
		pixels[i] = static_cast<uint8_t>((i * 37 + seed * 11 + 5) % 250);
	}
	return pixels;
}

inline void writePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels) {
	ASSERT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0) << path;
}

// A PNG of one pixel whose header declares width x height (its checksum made right): a small file
// that claims a large picture.
inline void writePngDeclaring(const std::string& path, int width, int height, int channels) {
	std::vector<unsigned char> png;
	const std::vector<uint8_t> pixel(static_cast<size_t>(channels), 7);
	auto append = [](void* out, void* bytes, int size) {
		auto* first = static_cast<unsigned char*>(bytes);
		static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(), first, first + size);
	};
	ASSERT_NE(stbi_write_png_to_func(append, &png, 1, 1, channels, pixel.data(), channels), 0);
	// Signature (8), then the IHDR chunk: length (4), type (4), width and height (4 each, big-endian).
	ASSERT_GT(png.size(), 33u);
	for (int i = 0; i < 4; ++i) {
		png[16 + i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
		png[20 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
	}
	// The chunk's CRC-32 covers its type and data (17 bytes from offset 12).
	uint32_t crc = 0xFFFFFFFFu;
	for (size_t i = 12; i < 29; ++i) {
		crc ^= png[i];
		for (int bit = 0; bit < 8; ++bit) {
			crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
		}
	}
	crc ^= 0xFFFFFFFFu;
	for (int i = 0; i < 4; ++i) {
		png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
	}
	std::FILE* file = std::fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr) << path;
	const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
	ASSERT_EQ(std::fclose(file), 0);
	ASSERT_TRUE(written);
}

// Decodes an image file with its own channel count; empty when it cannot be read.
struct Decoded {
	int width = 0;
	int height = 0;
	int channels = 0;
	std::vector<uint8_t> pixels;
};

inline Decoded decode(const std::string& path) {
	Decoded result;
	uint8_t* bytes = stbi_load(path.c_str(), &result.width, &result.height, &result.channels, 0);
	if (bytes != nullptr) {
		result.pixels.assign(bytes, bytes + static_cast<size_t>(result.width) * result.height * result.channels);
		stbi_image_free(bytes);
	}
	return result;
}

inline GLenum formatFor(int channels) {
	const GLenum formats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
	return formats[channels - 1];
}

// Level 0 of a texture in its own channel layout, tightly packed.
inline std::vector<uint8_t> texels(GLuint texture, int width, int height, int channels) {
	std::vector<uint8_t> result(static_cast<size_t>(width) * height * channels + 16, 0xAB);
	glBindTexture(GL_TEXTURE_2D, texture);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_2D, 0, formatFor(channels), GL_UNSIGNED_BYTE, result.data());
	glPixelStorei(GL_PACK_ALIGNMENT, 4);
	result.resize(result.size() - 16);
	return result;
}

inline GLint levelParameter(GLuint texture, GLint level, GLenum parameter) {
	GLint value = -1;
	glBindTexture(GL_TEXTURE_2D, texture);
	glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
	return value;
}

// A texture file that counts its own destruction, to see who deletes a texture.
class CountedTexture : public Texture {
public:
	CountedTexture(const std::string& src, bool autoRelease, int* deletions)
		: Texture(src, true, autoRelease, false), deletions(deletions) {}
	~CountedTexture() override { ++*deletions; }
	int* deletions;
};

} // namespace textest
