#pragma once

#include "core/NodeResource.h"

#include <GL/glew.h>
#include <cstdint>
#include <string>

// An image uploaded to one GL texture. The pixels stay on the CPU after the upload when
// `storeData` is set, so an unload/load pair rebuilds the texture without reading the file.
// `data` is always a malloc'd buffer (stb allocates with malloc), freed with free.
class Texture : public NodeResource {
public:
	std::string src;
	int32_t width = 0;
	int32_t height = 0;
	int32_t channels = 0;
	int32_t numPixels = 0;
	int32_t numBytes = 0;
	GLuint textureId = 0;
	bool storeData;
	// Row 0 first, rows of width * channels bytes, tightly packed.
	uint8_t* data = nullptr;
	bool generateMipmaps;

	Texture(const std::string& src, bool storeData, bool autoRelease, bool generateMipmaps);
	~Texture() override;

	// Uploads restore the texture binding and unpack alignment they found (see GLState.h).
	void load() override;
	void unload() override;

	// Re-uploads `data` into the existing GL storage.
	virtual void bufferDataSecond();
	// Allocates the GL storage for `data` (and its mipmaps when asked).
	virtual void bufferDataFirst();
	virtual void loadImageData();
	virtual void unloadImageData();
	// Writes `data` to "data/images/" + name, as PNG or as uncompressed TGA; false, after an
	// error, when the file could not be written whole.
	virtual bool saveImageData(const std::string& name, bool flipRows, bool asPng);
	// The same without a report: empty, or why the file was not written whole.
	std::string writeImageData(const std::string& name, bool flipRows, bool asPng);
	virtual void genTextures();

protected:
	// Uploads with glTexImage2D (first) or glTexSubImage2D, in the format of the channel count.
	void upload(bool first);
	// Uploads `data` into `textureId` (and builds its mipmaps when asked). A picture larger than the
	// context takes is an error naming it and both sizes, and is not uploaded (it would draw
	// black); so is a GL error the upload raises (out of memory, say).
	void uploadPixels(bool first, GLint internalFormat, GLenum format);

private:
	bool fitsContext() const;
	void checkUploadErrors() const;
	// The file, or the name of a texture made in memory.
	std::string label() const;
};
