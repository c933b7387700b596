/*
 * Tests saveImageData. A name resolves under data/images relative to the working directory, and
 * the last argument picks PNG over TGA. A flip reverses the rows both in the file and in the
 * texture's own data. TGA comes out without RLE, and every failure logs the one line "Texture
 * "data/images/<name>" not saved". holding() fills a ProgrammaticTexture's fields straight from a
 * pixel vector, so no GL object or source file is needed. decode() then reads the written file
 * back for comparison.
 */
#include "GLTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TextureImages.h"
#include "render/ProgrammaticTexture.h"
#include "render/Texture.h"

#include <filesystem>

using namespace textest;

namespace {

class TextureSaveTest : public GLTest {
protected:
	TempDir dir{true};

	// Both folders must exist before a save; the screenshot test reaches data/screenshots from
	// data/images through "..".
	void SetUp() override {
		GLTest::SetUp();
		std::filesystem::create_directories("data/images");
		std::filesystem::create_directories("data/screenshots");
	}

	// A texture holding the given pixels, without any GL object.
	static ProgrammaticTexture* holding(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
		auto* texture = new ProgrammaticTexture(false);
		texture->width = width;
		texture->height = height;
		texture->channels = channels;
		// The test reads numBytes bytes back from data, so these fields must agree with
		// pixels.size().
		texture->numPixels = width * height;
		texture->numBytes = width * height * channels;
		texture->data = mallocCopy(pixels);
		return texture;
	}

	// Reverses the row order, each row being width*channels bytes. For example, with height 3,
	// rows 0,1,2 come out as 2,1,0.
	static std::vector<uint8_t> flipped(const std::vector<uint8_t>& pixels, int width, int height, int channels) {
		std::vector<uint8_t> result;
		const size_t row = static_cast<size_t>(width) * channels;
		for (int y = height - 1; y >= 0; --y) {
			result.insert(result.end(), pixels.begin() + y * row, pixels.begin() + (y + 1) * row);
		}
		return result;
	}
};

} // namespace

TEST_F(TextureSaveTest, PngWithFlipWritesTheLastRowFirstAndKeepsDataFlipped) {
	// Height 3 has a middle row that stays in place and height 2 has none, so the flip is checked
	// both with and without a middle row.
	for (int height : {2, 3}) {
		SCOPED_TRACE(height);
		const std::vector<uint8_t> pixels = pattern(4, height, 4, height);
		ProgrammaticTexture* texture = holding(4, height, 4, pixels);
		LogCapture log;
		texture->saveImageData("flip.png", true, true);
		EXPECT_TRUE(log.of(LogLevel::Error).empty());

		const std::vector<uint8_t> expected = flipped(pixels, 4, height, 4);
		// The flip is not undone after saving: the texture's own data stays flipped.
		EXPECT_EQ(std::vector<uint8_t>(texture->data, texture->data + texture->numBytes), expected);
		const Decoded file = decode("data/images/flip.png");
		EXPECT_EQ(file.width, 4);
		EXPECT_EQ(file.height, height);
		EXPECT_EQ(file.channels, 4);
		EXPECT_EQ(file.pixels, expected);
		delete texture;
	}
}

TEST_F(TextureSaveTest, PngWithoutFlipWritesTheRowsAsTheyAre) {
	const std::vector<uint8_t> pixels = pattern(3, 2, 3);
	ProgrammaticTexture* texture = holding(3, 2, 3, pixels);
	texture->saveImageData("plain.png", false, true);
	EXPECT_EQ(std::vector<uint8_t>(texture->data, texture->data + texture->numBytes), pixels);
	const Decoded file = decode("data/images/plain.png");
	EXPECT_EQ(file.channels, 3);
	EXPECT_EQ(file.pixels, pixels);
	delete texture;
}

TEST_F(TextureSaveTest, ScreenshotOfTheWindowLandsBesideTheImagesFolderTopRowFirst) {
	glEnable(GL_SCISSOR_TEST);
	// The scissored clears make the bottom half (GL y from 0) red and the top half blue.
	glScissor(0, 0, WIDTH, HEIGHT / 2);
	glClearColor(1, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glScissor(0, HEIGHT / 2, WIDTH, HEIGHT / 2);
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);

	// The framebuffer read starts at GL's bottom row, so only the flip puts the blue top row first
	// in the file.
	ProgrammaticTexture* shot = holding(WIDTH, HEIGHT, 4, pixels(0, 0, WIDTH, HEIGHT));
	shot->name = "Screenshot";
	LogCapture log;
	shot->saveImageData("../screenshots/shot.png", true, true);
	EXPECT_TRUE(log.of(LogLevel::Error).empty());

	const Decoded file = decode("data/screenshots/shot.png");
	ASSERT_EQ(file.width, WIDTH);
	ASSERT_EQ(file.height, HEIGHT);
	const uint8_t* topLeft = &file.pixels[0];
	const uint8_t* bottomLeft = &file.pixels[static_cast<size_t>(HEIGHT - 1) * WIDTH * 4];
	EXPECT_EQ(std::vector<uint8_t>(topLeft, topLeft + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
	EXPECT_EQ(std::vector<uint8_t>(bottomLeft, bottomLeft + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
	delete shot;
}

TEST_F(TextureSaveTest, TgaIsWrittenUncompressed) {
	// Image type 2 is uncompressed colour, 3 uncompressed grey (RLE would add 8).
	const struct {
		int channels;
		int imageType;
	} cases[] = {{1, 3}, {2, 3}, {3, 2}, {4, 2}};
	// stbi_write_tga_with_rle is a global in stb_image_write; it is compared against this value
	// after each save.
	const int rleBefore = stbi_write_tga_with_rle;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.channels);
		// Repeated pixels, which RLE would have shortened.
		std::vector<uint8_t> pixels(static_cast<size_t>(5) * 3 * c.channels, 90);
		pixels[0] = 10;
		ProgrammaticTexture* texture = holding(5, 3, c.channels, pixels);
		const std::string name = "image" + std::to_string(c.channels) + ".tga";
		texture->saveImageData(name, false, false);

		const std::string bytes = readFileText("data/images/" + name);
		ASSERT_GE(bytes.size(), 18u);
		// Byte 2 of the 18-byte TGA header holds the image type.
		EXPECT_EQ(static_cast<int>(bytes[2]), c.imageType);
		// The file is only the header plus raw pixels, e.g. 18 + 5*3*4 = 78 bytes for 4 channels.
		EXPECT_EQ(bytes.size(), 18u + pixels.size());
		const Decoded file = decode("data/images/" + name);
		EXPECT_EQ(file.width, 5);
		EXPECT_EQ(file.height, 3);
		EXPECT_EQ(file.pixels, pixels);
		EXPECT_EQ(stbi_write_tga_with_rle, rleBefore) << "the writer's global setting is restored";
		delete texture;
	}
}

TEST_F(TextureSaveTest, FailedSaveIsReportedAsNotSaved) {
	// On Linux, writes to /dev/full fail because the device is full.
	ASSERT_TRUE(std::filesystem::exists("/dev/full"));
	// From data/images, enough ".." to reach the root whatever the temporary folder is.
	std::string toRoot;
	// A ".." at the root stays at the root, so surplus "../" parts do no harm.
	for (int i = 0; i < 40; ++i) {
		toRoot += "../";
	}
	const struct {
		std::string name;
		bool asPng;
	} cases[] = {
		{"no such folder/out.png", true},
		{"no such folder/out.tga", false},
		{toRoot + "dev/full", true},  // opens, then fails part-way: the device is full
		{toRoot + "dev/full", false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		ProgrammaticTexture* texture = holding(8, 8, 4, pattern(8, 8, 4));
		LogCapture log;
		texture->saveImageData(c.name, false, c.asPng);
		EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"Texture \"data/images/" + c.name + "\" not saved"});
		delete texture;
	}
	// A failed save must not create the missing folder.
	EXPECT_FALSE(std::filesystem::exists("data/images/no such folder"));
}

TEST_F(TextureSaveTest, TextureWithoutKeptPixelsIsNotSaved) {
	writePng("source.png", 2, 2, 4, pattern(2, 2, 4));
	// Built with the second argument false, the texture keeps no pixels after load (asserted
	// below), so there is nothing to save.
	Texture texture("source.png", false, false, false);
	texture.load();
	ASSERT_EQ(texture.data, nullptr);
	LogCapture log;
	texture.saveImageData("copy.png", false, true);
	EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"Texture \"data/images/copy.png\" not saved"});
	// The refused save leaves no file behind.
	EXPECT_FALSE(std::filesystem::exists("data/images/copy.png"));
}
