#include "render/Texture.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/TextureTransferState.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

GLenum formatForChannels(int32_t channels) {
	switch (channels) {
	case 1:
		return GL_RED;
	case 2:
		return GL_RG;
	case 3:
		return GL_RGB;
	case 4:
		return GL_RGBA;
	default:
		throw FernException("Invalid number of image channels");
	}
}

void appendBytes(void* context, void* bytes, int size) {
	auto* out = static_cast<std::vector<unsigned char>*>(context);
	auto* first = static_cast<unsigned char*>(bytes);
	out->insert(out->end(), first, first + size);
}

// Writes the whole buffer; false when the file cannot be opened or any byte fails to land
// (a full disk shows up at fwrite or only at fclose).
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
	FILE* file = std::fopen(path.c_str(), "wb");
	if (file == nullptr) {
		return false;
	}
	bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	written = std::fflush(file) == 0 && written;
	written = std::fclose(file) == 0 && written;
	return written;
}

} // namespace

Texture::Texture(const std::string& srcIn, bool storeDataIn, bool autoReleaseIn, bool generateMipmapsIn)
	: NodeResource(autoReleaseIn), src(srcIn), storeData(storeDataIn), generateMipmaps(generateMipmapsIn) {
	name = "Texture " + src;
}

Texture::~Texture() {
	Texture::unload();
	std::free(data);
	data = nullptr;
}

void Texture::load() {
	if (!loaded) {
		if (data == nullptr) {
			loadImageData();
		}
		genTextures();
		if (!storeData) {
			unloadImageData();
		}
	}
	NodeLoadable::load();
}

void Texture::unload() {
	if (loaded) {
		glDeleteTextures(1, &textureId);
		textureId = 0;
	}
	NodeLoadable::unload();
}

void Texture::loadImageData() {
	int w = 0;
	int h = 0;
	int n = 0;
	std::free(data);
	// stb opens the file itself: what it must not open (a FIFO would block it) is refused first.
	const std::string refusal = fileRefusal(src, FileKind::Picture);
	data = refusal.empty() ? stbi_load(src.c_str(), &w, &h, &n, 0) : nullptr;
	if (data == nullptr) {
		// Callers make sure the file exists; an unreadable one leaves an empty RGBA image so
		// that the upload stays valid when errors do not end the program.
		const char* stbReason = stbi_failure_reason();
		const std::string reason = !refusal.empty() ? "it " + refusal : stbReason != nullptr ? stbReason : "unknown reason";
		logError("Texture \"" + src + "\" could not be read: " + reason);
		w = 0;
		h = 0;
		n = 4;
	}
	width = w;
	height = h;
	channels = n;
	numPixels = width * height;
	numBytes = numPixels * channels;
}

void Texture::unloadImageData() {
	std::free(data);
	data = nullptr;
}

void Texture::genTextures() {
	glGenTextures(1, &textureId);
	try {
		bufferDataFirst();
	} catch (...) {
		glDeleteTextures(1, &textureId);
		textureId = 0;
		throw;
	}
}

void Texture::bufferDataFirst() {
	upload(true);
}

void Texture::bufferDataSecond() {
	upload(false);
}

void Texture::upload(bool first) {
	GLenum format = formatForChannels(channels);
	TextureTransferState transfer(GL_UNPACK_ALIGNMENT, textureId);
	if (first) {
		glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
	} else {
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
	}
	// An empty image has no levels to build.
	if (generateMipmaps && width > 0 && height > 0) {
		glGenerateMipmap(GL_TEXTURE_2D);
	}
}

bool Texture::saveImageData(const std::string& fileName, bool flipRows, bool asPng) {
	const std::string path = "data/images/" + fileName;
	const std::string failure = "Texture \"" + path + "\" not saved";
	if (data == nullptr || width <= 0 || height <= 0 || channels < 1 || channels > 4) {
		logError(failure);
		return false;
	}

	const size_t rowBytes = static_cast<size_t>(width) * channels;
	if (flipRows) {
		std::vector<uint8_t> row(rowBytes);
		for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
			uint8_t* a = data + top * rowBytes;
			uint8_t* b = data + bottom * rowBytes;
			std::memcpy(row.data(), a, rowBytes);
			std::memcpy(a, b, rowBytes);
			std::memcpy(b, row.data(), rowBytes);
		}
	}

	// Both formats are encoded in memory first so that every write to the file is checked.
	std::vector<unsigned char> encoded;
	int ok = 0;
	if (asPng) {
		ok = stbi_write_png_to_func(appendBytes, &encoded, width, height, channels, data, static_cast<int>(rowBytes));
	} else {
		int previousRle = stbi_write_tga_with_rle;
		stbi_write_tga_with_rle = 0;
		ok = stbi_write_tga_to_func(appendBytes, &encoded, width, height, channels, data);
		stbi_write_tga_with_rle = previousRle;
	}
	if (ok == 0 || encoded.empty() || !writeWholeFile(path, encoded)) {
		logError(failure);
		return false;
	}
	return true;
}
