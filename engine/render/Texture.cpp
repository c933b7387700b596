#include "render/Texture.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/GLState.h"
#include "render/StbImage.h"
#include "render/TextureTransferState.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint64_t MIB = 1024 * 1024;
// The most a picture may decode to. The file-size limit bounds what is read, not what a small
// file may declare: a 1 MB PNG can claim 16384 by 16384 pixels.
constexpr uint64_t DECODED_PICTURE_BUDGET = 256 * MIB;

std::string largerThanContext(const std::string& label, int width, int height, GLint largest) {
	return "Texture \"" + label + "\" is " + std::to_string(width) + " by " + std::to_string(height)
		+ " pixels, larger than this GL context takes (" + std::to_string(largest) + " by " + std::to_string(largest) + ")";
}

// Empty when the declared size is one to decode; otherwise the error naming the picture. The GL
// limit is known only with a context (a tool or test may decode without one); the upload checks
// it again.
std::string declaredSizeProblem(const std::string& label, const PictureSize& declared) {
	if (glContextCurrent()) {
		const GLint largest = currentInteger(GL_MAX_TEXTURE_SIZE);
		if (largest > 0 && (declared.width > largest || declared.height > largest)) {
			return largerThanContext(label, declared.width, declared.height, largest);
		}
	}
	const uint64_t bytes = static_cast<uint64_t>(declared.width) * static_cast<uint64_t>(declared.height)
		* static_cast<uint64_t>(declared.channels);
	if (bytes > DECODED_PICTURE_BUDGET) {
		return "Texture \"" + label + "\" is " + std::to_string(declared.width) + " by " + std::to_string(declared.height)
			+ " pixels of " + std::to_string(declared.channels) + " channels (" + std::to_string((bytes + MIB - 1) / MIB)
			+ " MiB), larger than a picture may decode to (" + std::to_string(DECODED_PICTURE_BUDGET / MIB) + " MiB)";
	}
	return "";
}

// The file's pixels (malloc'd), or null and the error to report. The file is read once, through
// the checked reader (what is no regular file is never opened), and decoded from those bytes
// once its header has declared a size worth decoding.
uint8_t* readPicture(const std::string& src, PictureSize& picture, std::string& error) {
	const std::string unreadable = "Texture \"" + src + "\" could not be read: ";
	std::string bytes;
	std::string problem;
	if (!readRegularFile(src, FileKind::Picture, bytes, problem)) {
		// A file that does not open keeps the decoder's own word for it.
		error = unreadable + (problem == FILE_NOT_OPENED ? "can't fopen" : "it " + problem);
		return nullptr;
	}
	const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
	std::string reason;
	if (!readPictureSize(first, bytes.size(), picture, reason)) {
		error = unreadable + reason;
		return nullptr;
	}
	error = declaredSizeProblem(src, picture);
	if (!error.empty()) {
		return nullptr;
	}
	uint8_t* pixels = decodePicture(first, bytes.size(), picture, reason);
	if (pixels == nullptr) {
		error = unreadable + reason;
	}
	return pixels;
}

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
	std::free(data);
	data = nullptr;
	PictureSize picture;
	std::string error;
	data = readPicture(src, picture, error);
	if (data == nullptr) {
		// Callers make sure the file exists; an unreadable one leaves an empty RGBA image so
		// that the upload stays valid when errors do not end the program.
		picture = PictureSize{0, 0, 4};
	}
	width = picture.width;
	height = picture.height;
	channels = picture.channels;
	numPixels = width * height;
	numBytes = numPixels * channels;
	if (data == nullptr) {
		logError(error);
	}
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
	logError(largerThanContext(label(), width, height, largest));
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
