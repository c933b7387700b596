#include "DirtyHeap.h"
#include "GLTest.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "SwappingLink.h"
#include "TempDir.h"
#include "TextureImages.h"
#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/ProgrammaticTexture.h"
#include "render/StbImage.h"
#include "render/Texture.h"

#include <cstdlib>
#include <cstring>
#include <map>

using namespace textest;

namespace {

class TextureTest : public GLTest {
protected:
	TempDir dir;
};

// What one read of a picture left: its pixels, or the errors it reported.
struct ReadOutcome {
	int32_t width;
	int32_t height;
	int32_t channels;
	std::vector<uint8_t> pixels;
	std::vector<std::string> errors;

	bool operator==(const ReadOutcome& other) const {
		return width == other.width && height == other.height && channels == other.channels && pixels == other.pixels
			&& errors == other.errors;
	}
};

ReadOutcome readOnce(const std::string& path) {
	LogCapture log;
	Texture texture(path, true, false, false);
	texture.loadImageData();
	ReadOutcome outcome{texture.width, texture.height, texture.channels, {}, log.of(LogLevel::Error)};
	if (texture.data != nullptr) {
		outcome.pixels.assign(texture.data, texture.data + texture.numBytes);
	}
	return outcome;
}

std::string describe(const ReadOutcome& outcome) {
	return std::to_string(outcome.width) + "x" + std::to_string(outcome.height) + "x" + std::to_string(outcome.channels)
		+ (outcome.errors.empty() ? std::string(", no error") : ", error: " + outcome.errors[0]);
}

struct UploadCase {
	int channels;
	int width;
	int height;
};

} // namespace

TEST_F(TextureTest, UploadsEveryChannelCountWithTheFilesPixels) {
	// Widths whose rows are not a multiple of 4 bytes catch a wrong unpack alignment.
	const UploadCase cases[] = {{1, 3, 2}, {2, 3, 2}, {3, 3, 2}, {4, 3, 2}, {1, 5, 3}, {3, 7, 5}, {2, 1, 4}};
	for (const UploadCase& c : cases) {
		SCOPED_TRACE("channels " + std::to_string(c.channels) + ", " + std::to_string(c.width) + "x" + std::to_string(c.height));
		const std::string path = dir.file("image" + std::to_string(c.channels) + ".png");
		const std::vector<uint8_t> pixels = pattern(c.width, c.height, c.channels, c.width);
		writePng(path, c.width, c.height, c.channels, pixels);

		Texture texture(path, true, false, false);
		EXPECT_EQ(texture.name, "Texture " + path);
		texture.load();
		ASSERT_TRUE(texture.loaded);
		ASSERT_NE(texture.textureId, 0u);
		EXPECT_EQ(texture.width, c.width);
		EXPECT_EQ(texture.height, c.height);
		EXPECT_EQ(texture.channels, c.channels);
		EXPECT_EQ(texture.numPixels, c.width * c.height);
		EXPECT_EQ(texture.numBytes, c.width * c.height * c.channels);
		ASSERT_NE(texture.data, nullptr);
		EXPECT_EQ(std::vector<uint8_t>(texture.data, texture.data + texture.numBytes), pixels);

		EXPECT_EQ(texels(texture.textureId, c.width, c.height, c.channels), pixels);
		// GL_RED has only red bits, GL_RG no blue, GL_RGB no alpha.
		EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_RED_SIZE), 8);
		EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_GREEN_SIZE) > 0, c.channels >= 2);
		EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_BLUE_SIZE) > 0, c.channels >= 3);
		EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_ALPHA_SIZE) > 0, c.channels == 4);

		GLint alignment = 0;
		glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
		EXPECT_EQ(alignment, 4);
		expectNoGLError("upload");
	}
}

TEST_F(TextureTest, SecondUploadReplacesThePixelsInPlace) {
	const std::string path = dir.file("rgb.png");
	writePng(path, 3, 3, 3, pattern(3, 3, 3, 1));
	Texture texture(path, true, false, false);
	texture.load();
	const GLuint id = texture.textureId;

	const std::vector<uint8_t> replacement = pattern(3, 3, 3, 9);
	std::memcpy(texture.data, replacement.data(), replacement.size());
	texture.bufferDataSecond();

	EXPECT_EQ(texture.textureId, id);
	EXPECT_EQ(texels(id, 3, 3, 3), replacement);
}

TEST_F(TextureTest, UnsupportedChannelCountIsRaisedBeforeAnyUpload) {
	for (int channels : {0, 5}) {
		SCOPED_TRACE(channels);
		ProgrammaticTexture* texture = new ProgrammaticTexture(false);
		sizeTexture(texture, 2, 2, channels);
		try {
			texture->setData(mallocCopy(pattern(2, 2, 5)));
			ADD_FAILURE() << "no error raised";
		} catch (const FernException& error) {
			EXPECT_STREQ(error.what(), "Invalid number of image channels");
		}
		EXPECT_FALSE(texture->loaded);
		EXPECT_EQ(texture->textureId, 0u);
		expectNoGLError("refused upload");
		delete texture;
	}
}

TEST_F(TextureTest, MipmapsAreBuiltOnlyWhenAsked) {
	const std::string path = dir.file("mip.png");
	writePng(path, 8, 4, 4, pattern(8, 4, 4));
	for (bool mipmaps : {true, false}) {
		Texture texture(path, false, false, mipmaps);
		texture.load();
		EXPECT_EQ(levelParameter(texture.textureId, 1, GL_TEXTURE_WIDTH), mipmaps ? 4 : 0);
		EXPECT_EQ(levelParameter(texture.textureId, 2, GL_TEXTURE_HEIGHT), mipmaps ? 1 : 0);
	}
}

TEST_F(TextureTest, TextureWithoutStoredDataReadsItsFileAgainOnReload) {
	const std::string path = dir.file("changing.png");
	writePng(path, 3, 2, 3, pattern(3, 2, 3, 1));
	Texture texture(path, false, false, false);
	texture.load();
	EXPECT_EQ(texture.data, nullptr);
	EXPECT_EQ(texels(texture.textureId, 3, 2, 3), pattern(3, 2, 3, 1));

	const std::vector<uint8_t> changed = pattern(3, 2, 3, 2);
	writePng(path, 3, 2, 3, changed);
	texture.unload();
	texture.load();
	EXPECT_EQ(texture.data, nullptr);
	EXPECT_EQ(texels(texture.textureId, 3, 2, 3), changed);
}

TEST_F(TextureTest, LoadAndUnloadAreIdempotentAndUnloadKeepsThePixels) {
	const std::string path = dir.file("kept.png");
	const std::vector<uint8_t> original = pattern(5, 3, 4, 3);
	writePng(path, 5, 3, 4, original);
	Texture texture(path, true, false, false);
	EXPECT_EQ(texture.data, nullptr) << "nothing is read before load";

	texture.load();
	const GLuint first = texture.textureId;
	texture.load();
	EXPECT_EQ(texture.textureId, first);

	texture.unload();
	EXPECT_FALSE(texture.loaded);
	EXPECT_EQ(texture.textureId, 0u);
	EXPECT_FALSE(glIsTexture(first));
	texture.unload();
	EXPECT_FALSE(texture.loaded);
	ASSERT_NE(texture.data, nullptr);

	// The kept pixels are uploaded again: the changed file is not read.
	writePng(path, 5, 3, 4, pattern(5, 3, 4, 4));
	texture.load();
	ASSERT_NE(texture.textureId, 0u);
	EXPECT_EQ(texels(texture.textureId, 5, 3, 4), original);
}

TEST_F(TextureTest, ReleaseDeletesOnlyAutoReleasedTexturesAndTheirGLTexture) {
	const std::string path = dir.file("owned.png");
	writePng(path, 2, 2, 4, pattern(2, 2, 4));
	for (bool autoRelease : {true, false}) {
		SCOPED_TRACE(autoRelease);
		int deletions = 0;
		auto* texture = new CountedTexture(path, autoRelease, &deletions);
		texture->load();
		const GLuint id = texture->textureId;
		++texture->referenceCount;
		NodeResource::release(texture);
		EXPECT_EQ(deletions, autoRelease ? 1 : 0);
		if (!autoRelease) {
			EXPECT_TRUE(glIsTexture(id));
			delete texture;
			EXPECT_EQ(deletions, 1);
		}
		EXPECT_FALSE(glIsTexture(id));
	}
}

TEST_F(TextureTest, UnreadableFileIsAnErrorAndLeavesAnEmptyTexture) {
	LogCapture log;
	const std::string path = dir.file("missing.png");
	Texture texture(path, true, false, true);
	texture.load();
	const std::vector<std::string> errors = log.of(LogLevel::Error);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind("Texture \"" + path + "\" could not be read: ", 0), 0u) << errors[0];
	EXPECT_TRUE(texture.loaded);
	EXPECT_EQ(texture.width, 0);
	EXPECT_EQ(texture.height, 0);
	EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_WIDTH), 0);
}

// stb would open each itself and wait for a writer, or read forever.
TEST_F(TextureTest, WhatIsNotAFileIsAnErrorAndLeavesAnEmptyImage) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		const std::string path = dir.file(std::string(notAFile.name) + ".png");
		placeNotAFile(notAFile.kind, path);
		LogCapture log;
		Texture texture(path, true, false, true);
		EXPECT_TRUE(returnsPromptly([&] { texture.loadImageData(); }, path));
		EXPECT_EQ(log.of(LogLevel::Error),
			std::vector<std::string>{"Texture \"" + path + "\" could not be read: it " + notAFile.description});
		EXPECT_EQ(texture.data, nullptr);
		EXPECT_EQ(texture.width, 0);
		EXPECT_EQ(texture.height, 0);
	}
}

// The pixels come from the bytes of the file as it was when opened: a link swapped between a
// look and the open never makes the decoder wait on a FIFO or read a device.
TEST_F(TextureTest, ALinkSwappedUnderThePictureGivesItsPixelsOrARefusalWithoutWaiting) {
	const std::string picture = dir.file("picture.png");
	writePng(picture, 3, 2, 4, pattern(3, 2, 4));
	SwappingLink link(dir.path().string(), readFileText(picture));
	const ReadOutcome whole = readOnce(picture);
	ASSERT_EQ(whole.pixels.size(), 3u * 2u * 4u);
	const std::string refusal = "Texture \"" + link.path() + "\" could not be read: it ";
	std::map<std::string, long> outcomes;
	long calls = 0;
	const auto readThroughTheLink = [&] {
		const ReadOutcome outcome = readOnce(link.path());
		if (outcome.errors.empty() && outcome.pixels == whole.pixels) {
			++outcomes["whole"];
		} else if (outcome.pixels.empty() && outcome.errors.size() == 1 && outcome.errors[0].rfind(refusal, 0) == 0
			&& SwappingLink::isRefusalOfWhatIsNotAFile(outcome.errors[0].substr(refusal.size()))) {
			++outcomes["refused"];
		} else {
			++outcomes[describe(outcome)];
		}
	};
	EXPECT_TRUE(link.readsPromptly(readThroughTheLink, 1.0, calls)) << "a picture waited on what the link reached";
	EXPECT_GT(outcomes["whole"], 0);
	EXPECT_GT(outcomes["refused"], 0);
	for (const auto& outcome : outcomes) {
		EXPECT_TRUE(outcome.first == "whole" || outcome.first == "refused") << outcome.first << " x " << outcome.second;
	}
}

// Corrupt JPEGs on which the decoder once read memory the file never set: what it made of them
// followed the heap's old bytes (decoded, an error, or an abort of the process).
TEST_F(TextureTest, CorruptPictureReadsTheSameWhateverTheHeapHeld) {
	for (int n = 1; n <= 4; ++n) {
		const std::string path = std::string(FERN_SOURCE_DIR) + "/tests/render/data/jpeg-assert-" + std::to_string(n) + ".jpg";
		SCOPED_TRACE(path);
		ASSERT_TRUE(fileExists(path));
		const ReadOutcome first = readOnce(path);
		if (first.pixels.empty()) {
			ASSERT_EQ(first.errors.size(), 1u);
			EXPECT_EQ(first.errors[0].rfind("Texture \"" + path + "\" could not be read: ", 0), 0u) << first.errors[0];
		} else {
			EXPECT_TRUE(first.errors.empty()) << first.errors[0];
			EXPECT_EQ(first.pixels.size(), static_cast<size_t>(first.width) * first.height * first.channels);
		}
		// Rounds on a heap left as it was, then dirtied with each of these bytes in turn.
		const int fills[] = {-1, 0xFF, 0x80, 0x00};
		for (int round = 0; round < 48; ++round) {
			const int fill = fills[round % 4];
			if (fill >= 0) {
				dirtyHeap(static_cast<unsigned char>(fill));
			}
			const ReadOutcome again = readOnce(path);
			EXPECT_TRUE(again == first) << "round " << round << ", heap filled with " << fill << ": " << describe(again)
										<< " instead of " << describe(first);
		}
	}
}

// Corrupt pictures that once took the decoder outside what it may do, each unreadable with the
// decoder's reason. A Huffman table of more than 256 codes: the decoder would write its lengths
// past the table's end (the second file starts with a fill byte before the start-of-image
// marker). A PNG whose first data chunk is empty: the decoder copies nothing into a buffer it has
// not made yet, which the sanitizer build must let pass; its next chunk's type is four zero bytes,
// which leave the decoder's reason empty.
TEST_F(TextureTest, CorruptPicturesAreUnreadableWithTheDecodersReason) {
	const std::pair<const char*, const char*> cases[] = {
		{"jpeg-long-table.jpg", "bad DHT header"},
		{"jpeg-long-table-after-fill.jpg", "bad DHT header"},
		{"png-empty-data-chunk.png", "unknown reason"},
	};
	for (const auto& c : cases) {
		const std::string path = std::string(FERN_SOURCE_DIR) + "/tests/render/data/" + c.first;
		SCOPED_TRACE(path);
		ASSERT_TRUE(fileExists(path));
		LogCapture log;
		Texture texture(path, true, false, false);
		texture.loadImageData();
		EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"Texture \"" + path + "\" could not be read: " + c.second});
		EXPECT_EQ(texture.data, nullptr);
	}
}

// Uploaded, such a picture would be left without storage and draw black without a word; it is
// refused on the size its header declares, before it is decoded.
TEST_F(TextureTest, PictureLargerThanTheContextTakesIsRefusedBeforeDecodingNamingTheFileAndBothSizes) {
	GLint largest = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
	ASSERT_GT(largest, 0);
	const std::string limit = " pixels, larger than this GL context takes (" + std::to_string(largest) + " by "
		+ std::to_string(largest) + ")";
	const struct {
		int width;
		int height;
	} cases[] = {{largest + 1, 64}, {64, largest + 1}};
	for (const auto& c : cases) {
		const std::string path = dir.file("wide.png");
		writePng(path, c.width, c.height, 3, pattern(c.width, c.height, 3));
		LogCapture log;
		Texture texture(path, true, false, true);
		takeLargestDecoderBlock();
		texture.load();
		EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"Texture \"" + path + "\" is " + std::to_string(c.width)
			+ " by " + std::to_string(c.height) + limit});
		EXPECT_LT(takeLargestDecoderBlock(), static_cast<size_t>(c.width) * c.height * 3 / 64) << "the pixels were decoded";
		EXPECT_EQ(texture.data, nullptr);
		EXPECT_EQ(texture.width, 0);
		EXPECT_EQ(levelParameter(texture.textureId, 0, GL_TEXTURE_WIDTH), 0);
		expectNoGLError("refused upload");

		throwOnError = true;
		Texture ending(path, true, false, true);
		EXPECT_THROW(ending.load(), FernException);
		throwOnError = false;
		EXPECT_FALSE(ending.loaded);
		EXPECT_EQ(ending.textureId, 0u) << "the GL name goes with the refused upload";
	}
}

// The file-size limit bounds what is read, not what a small file declares: the decoded size is
// bounded on the header's word, before a byte is decoded.
TEST_F(TextureTest, PictureDeclaringMoreThanTheDecodeBudgetIsRefusedBeforeDecoding) {
	const struct {
		int width;
		int height;
		int channels;
		// The error's size in MiB, rounded up; 0 where the picture is within the budget.
		int mib;
	} cases[] = {{16384, 16384, 4, 1024}, {8193, 8192, 4, 257}, {9460, 9460, 3, 257}, {9459, 9459, 3, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.channels));
		const std::string path = dir.file("claims.png");
		writePngDeclaring(path, c.width, c.height, c.channels);
		LogCapture log;
		Texture texture(path, true, false, false);
		takeLargestDecoderBlock();
		texture.loadImageData();
		const size_t decoded = static_cast<size_t>(c.width) * c.height * c.channels;
		const std::vector<std::string> errors = log.of(LogLevel::Error);
		ASSERT_EQ(errors.size(), 1u);
		EXPECT_EQ(texture.data, nullptr);
		EXPECT_EQ(texture.width, 0);
		if (c.mib > 0) {
			EXPECT_EQ(errors[0], "Texture \"" + path + "\" is " + std::to_string(c.width) + " by " + std::to_string(c.height)
				+ " pixels of " + std::to_string(c.channels) + " channels (" + std::to_string(c.mib)
				+ " MiB), larger than a picture may decode to (256 MiB)");
			EXPECT_LT(takeLargestDecoderBlock(), decoded / 256) << "the pixels were decoded";
		} else {
			// Within the budget it is decoded, and found to hold one pixel of data.
			EXPECT_EQ(errors[0].rfind("Texture \"" + path + "\" could not be read: ", 0), 0u) << errors[0];
			EXPECT_GE(takeLargestDecoderBlock(), decoded);
		}
	}
}

TEST_F(TextureTest, GLErrorOfAnUploadIsAnErrorNamingThePicture) {
	const std::string path = dir.file("small.png");
	writePng(path, 3, 3, 4, pattern(3, 3, 4));
	Texture texture(path, true, false, false);
	texture.load();
	// A stray error from before is not the upload's.
	glEnable(0xFFFF);
	LogCapture log;
	texture.bufferDataSecond();
	EXPECT_TRUE(log.of(LogLevel::Error).empty());

	// More pixels than the storage made at load holds: GL refuses the second upload.
	std::free(texture.data);
	texture.data = mallocCopy(pattern(4, 4, 4));
	sizeTexture(&texture, 4, 4, 4);
	texture.bufferDataSecond();
	EXPECT_EQ(log.of(LogLevel::Error),
		std::vector<std::string>{"Texture \"" + path + "\" (4 by 4 pixels) could not be uploaded: GL_INVALID_VALUE"});
	expectNoGLError("after the reported upload");
}
