#include "render/Texture.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/GLState.h"
#include "render/TextureTransferState.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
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

std::string glErrorName(GLenum error) {
	switch (error) {
	case GL_INVALID_ENUM:
		return "GL_INVALID_ENUM";
	case GL_INVALID_VALUE:
		return "GL_INVALID_VALUE";
	case GL_INVALID_OPERATION:
		return "GL_INVALID_OPERATION";
	case GL_OUT_OF_MEMORY:
		return "GL_OUT_OF_MEMORY";
	default:
		return "GL error " + std::to_string(error);
	}
}

// An error an earlier call left is not the upload's: taken off first, it is not blamed on the
// picture. Bounded, since a lost context may answer with an error for ever.
void discardEarlierGLErrors() {
	for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
	}
}

void appendBytes(void* context, void* bytes, int size) {
	auto* out = static_cast<std::vector<unsigned char>*>(context);
	auto* first = static_cast<unsigned char*>(bytes);
	out->insert(out->end(), first, first + size);
}

// Writes the whole buffer: empty, or why the file cannot be opened or a byte did not land (a full
// disk shows up at fwrite or only at fclose).
std::string writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
	errno = 0;
	FILE* file = std::fopen(path.c_str(), "wb");
	if (file == nullptr) {
		return std::strerror(errno);
	}
	// A successful open may leave errno set: only the writes' own failures count below.
	errno = 0;
	bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	written = std::fflush(file) == 0 && written;
	// The first failure's reason: fclose may set errno again.
	const int reason = errno;
	written = std::fclose(file) == 0 && written;
	if (written) {
		return "";
	}
	return std::strerror(reason != 0 ? reason : errno);
}

// Exchanges row i with row height - 1 - i, for every row.
void reverseRows(uint8_t* pixels, int32_t height, size_t rowBytes) {
	std::vector<uint8_t> row(rowBytes);
	for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
		uint8_t* a = pixels + static_cast<size_t>(top) * rowBytes;
		uint8_t* b = pixels + static_cast<size_t>(bottom) * rowBytes;
		std::memcpy(row.data(), a, rowBytes);
		std::memcpy(a, b, rowBytes);
		std::memcpy(b, row.data(), rowBytes);
	}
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
	uploadPixels(first, static_cast<GLint>(format), format);
}

void Texture::uploadPixels(bool first, GLint internalFormat, GLenum format) {
	// Only a first upload makes storage; a later one fits the storage it fills.
	if (first && !fitsContext()) {
		return;
	}
	// Rows are tightly packed (alignment 1), whatever their length.
	TextureTransferState transfer(GL_UNPACK_ALIGNMENT, textureId);
	discardEarlierGLErrors();
	if (first) {
		glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, data);
	} else {
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
	}
	// An empty image has no levels to build.
	if (generateMipmaps && width > 0 && height > 0) {
		glGenerateMipmap(GL_TEXTURE_2D);
	}
	checkUploadErrors();
}

bool Texture::fitsContext() const {
	const GLint largest = currentInteger(GL_MAX_TEXTURE_SIZE);
	if (width <= largest && height <= largest) {
		return true;
	}
	logError("Texture \"" + label() + "\" is " + std::to_string(width) + " by " + std::to_string(height)
		+ " pixels, larger than this GL context takes (" + std::to_string(largest) + " by " + std::to_string(largest) + ")");
	return false;
}

void Texture::checkUploadErrors() const {
	const GLenum error = glGetError();
	if (error != GL_NO_ERROR) {
		logError("Texture \"" + label() + "\" (" + std::to_string(width) + " by " + std::to_string(height)
			+ " pixels) could not be uploaded: " + glErrorName(error));
	}
}

std::string Texture::label() const {
	return src.empty() ? name : src;
}

std::string Texture::writeImageData(const std::string& fileName, bool flipRows, bool asPng) {
	if (data == nullptr || width <= 0 || height <= 0 || channels < 1 || channels > 4) {
		return "no pixels to write";
	}
	const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
	if (flipRows) {
		reverseRows(data, height, rowBytes);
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
	if (ok == 0 || encoded.empty()) {
		return "the picture could not be encoded";
	}
	return writeWholeFile("data/images/" + fileName, encoded);
}

bool Texture::saveImageData(const std::string& fileName, bool flipRows, bool asPng) {
	if (!writeImageData(fileName, flipRows, asPng).empty()) {
		logError("Texture \"data/images/" + fileName + "\" not saved");
		return false;
	}
	return true;
}
