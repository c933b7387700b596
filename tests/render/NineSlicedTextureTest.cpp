/*
 * Tests that a nine-sliced texture loaded from a PNG finds its centre columns and rows from guide
 * marks in row 0 and column 0, and cuts the image into nine patches in row-major order, each
 * uploaded as its own texture. The fixture writes patterned images with marks into a temporary
 * directory. expectPatches rebuilds each patch's rectangle from the texture's left, right, top and
 * bottom, then checks it against the patch fields, the GL level size and the read-back texels.
 * Other tests cover images too small for guides, unload and reload, and a Patch cut from a plain
 * parent Texture.
 */
#include "GLTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TextureImages.h"
#include "render/Patch.h"
#include "render/Texture_NineSliced.h"

using namespace textest;

namespace {

class NineSlicedTextureTest : public GLTest {
protected:
	TempDir dir;

	// An image of the pattern with guide marks (last channel 255) at the given columns of
	// row 0 and rows of column 0.
	std::vector<uint8_t> guided(int width, int height, int channels, std::vector<int> markedColumns,
	                            std::vector<int> markedRows) {
		std::vector<uint8_t> pixels = pattern(width, height, channels, 7);
		for (int x : markedColumns) {
			// A column mark sits in row 0, so its byte is x * channels + channels - 1; with 4
			// channels, column 5 is byte 23.
			pixels[static_cast<size_t>(x) * channels + channels - 1] = 255;
		}
		for (int y : markedRows) {
			// A row mark sits in column 0 of row y, at y * width * channels + channels - 1; with
			// width 10 and 3 channels, row 4 is byte 122.
			pixels[static_cast<size_t>(y) * width * channels + channels - 1] = 255;
		}
		return pixels;
	}

	// The rectangle [x0, x1) x [y0, y1) of an image.
	static std::vector<uint8_t> region(const std::vector<uint8_t>& pixels, int width, int channels, int x0, int x1,
	                                   int y0, int y1) {
		std::vector<uint8_t> result;
		for (int y = y0; y < y1; ++y) {
			for (int x = x0; x < x1; ++x) {
				for (int c = 0; c < channels; ++c) {
					result.push_back(pixels[(static_cast<size_t>(y) * width + x) * channels + c]);
				}
			}
		}
		return result;
	}

	// Every patch has its table rectangle, is uploaded, and holds exactly those pixels.
	void expectPatches(const Texture_NineSliced& texture, const std::vector<uint8_t>& pixels) {
		// Boundaries start at 1 so the guide column and row belong to no patch; patch i spans
		// columns i % 3 to i % 3 + 1 and rows i / 3 to i / 3 + 1, so patch 5 covers [right, width)
		// x [top, bottom).
		const int columns[4] = {1, texture.left, texture.right, texture.width};
		const int rows[4] = {1, texture.top, texture.bottom, texture.height};
		for (int i = 0; i < 9; ++i) {
			SCOPED_TRACE("patch " + std::to_string(i));
			const Patch* patch = texture.patches[i];
			const int x0 = columns[i % 3], x1 = columns[i % 3 + 1], y0 = rows[i / 3], y1 = rows[i / 3 + 1];
			EXPECT_EQ(patch->x0, x0);
			EXPECT_EQ(patch->x1, x1);
			EXPECT_EQ(patch->y0, y0);
			EXPECT_EQ(patch->y1, y1);
			// An ASSERT failing here returns from expectPatches, so the patches after it go
			// unchecked.
			ASSERT_TRUE(patch->loaded);
			EXPECT_EQ(patch->width, x1 - x0);
			EXPECT_EQ(patch->height, y1 - y0);
			EXPECT_EQ(patch->channels, texture.channels);
			EXPECT_EQ(patch->data, nullptr) << "a patch frees its copy after the upload";
			EXPECT_EQ(levelParameter(patch->textureId, 0, GL_TEXTURE_WIDTH), x1 - x0);
			EXPECT_EQ(levelParameter(patch->textureId, 0, GL_TEXTURE_HEIGHT), y1 - y0);
			// Patches of zero width or height have no texels to read back, as in the narrow-image
			// test.
			if (x1 > x0 && y1 > y0) {
				EXPECT_EQ(texels(patch->textureId, x1 - x0, y1 - y0, texture.channels),
				          region(pixels, texture.width, texture.channels, x0, x1, y0, y1));
			}
		}
	}
};

} // namespace

TEST_F(NineSlicedTextureTest, GuideMarksCutTheNinePatches) {
	for (int channels : {4, 3}) {
		SCOPED_TRACE(channels);
		const std::string path = dir.file("panel" + std::to_string(channels) + ".png");
		const std::vector<uint8_t> pixels = guided(10, 8, channels, {4, 5, 6}, {3, 4});
		writePng(path, 10, 8, channels, pixels);

		Texture_NineSliced texture(path, false, true);
		texture.load();
		// Marks at columns 4 to 6 must give left 4 and right 7, one past the last mark; rows 3 and
		// 4 give top 3 and bottom 5.
		EXPECT_EQ(texture.left, 4);
		EXPECT_EQ(texture.right, 7);
		EXPECT_EQ(texture.top, 3);
		EXPECT_EQ(texture.bottom, 5);
		EXPECT_NE(texture.data, nullptr) << "a nine-sliced texture keeps its pixels";
		expectPatches(texture, pixels);
	}
}

TEST_F(NineSlicedTextureTest, WithoutMarksTheCentreRunsToTheLastColumnAndRow) {
	const std::string path = dir.file("plain.png");
	const std::vector<uint8_t> pixels = guided(10, 6, 4, {}, {});
	writePng(path, 10, 6, 4, pixels);
	Texture_NineSliced texture(path, false, false);
	texture.load();
	// A 10 x 6 image without marks must give left and top 2, right 9 and bottom 5, one less than
	// width and height.
	EXPECT_EQ(texture.left, 2);
	EXPECT_EQ(texture.right, 9);
	EXPECT_EQ(texture.top, 2);
	EXPECT_EQ(texture.bottom, 5);
	expectPatches(texture, pixels);
}

TEST_F(NineSlicedTextureTest, NarrowImageIsNotScannedAndHasAnEmptyCentreColumn) {
	const std::string path = dir.file("narrow.png");
	const std::vector<uint8_t> pixels = guided(3, 6, 4, {2}, {3, 4});
	writePng(path, 3, 6, 4, pixels);
	Texture_NineSliced texture(path, false, true);
	texture.load();
	// Width 3 leaves right equal to left at 2, so the middle column of patches (1, 4 and 7) is
	// zero wide and patch 5 spans column 2 alone.
	EXPECT_EQ(texture.left, 2);
	EXPECT_EQ(texture.right, 2);
	EXPECT_EQ(texture.top, 3);
	EXPECT_EQ(texture.bottom, 5);
	EXPECT_EQ(texture.patches[1]->width, 0);
	EXPECT_EQ(texture.patches[4]->width, 0);
	EXPECT_EQ(texture.patches[5]->x0, 2);
	EXPECT_EQ(texture.patches[5]->x1, 3);
	expectPatches(texture, pixels);
}

// Each size has a side of 1, leaving no pixels beside its guide; loading must log the error, leave
// all nine patches unloaded without a texture name and raise no GL error.
TEST_F(NineSlicedTextureTest, ImageWithoutRoomForTheGuidesIsRefused) {
	const struct {
		int width;
		int height;
	} cases[] = {{1, 5}, {5, 1}, {1, 1}};
	for (const auto& c : cases) {
		const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
		SCOPED_TRACE(size);
		const std::string path = dir.file("thin" + size + ".png");
		writePng(path, c.width, c.height, 4, pattern(c.width, c.height, 4));
		LogCapture log;
		Texture_NineSliced texture(path, false, true);
		texture.load();
		EXPECT_TRUE(log.has(LogLevel::Error, "Nine-sliced texture \"" + path + "\" is " + size +
		                                         " pixels: it needs at least 2x2 for its guide row and column"));
		for (const Patch* patch : texture.patches) {
			EXPECT_FALSE(patch->loaded);
			EXPECT_EQ(patch->textureId, 0u);
		}
		expectNoGLError("refused nine-slice");
	}
}

TEST_F(NineSlicedTextureTest, UnloadTakesThePatchesAlongAndReloadRebuildsThem) {
	const std::string path = dir.file("reload.png");
	const std::vector<uint8_t> pixels = guided(9, 9, 4, {3, 4}, {5, 6});
	writePng(path, 9, 9, 4, pixels);
	Texture_NineSliced texture(path, false, false);
	texture.load();
	const GLuint centre = texture.patches[4]->textureId;
	// A second load on a loaded texture must keep the centre patch's texture name rather than
	// rebuild it.
	texture.load();
	EXPECT_EQ(texture.patches[4]->textureId, centre);

	texture.unload();
	EXPECT_FALSE(texture.loaded);
	for (const Patch* patch : texture.patches) {
		EXPECT_FALSE(patch->loaded);
		EXPECT_EQ(patch->textureId, 0u);
	}
	// Unloading twice must be harmless.
	texture.unload();

	texture.load();
	// Reloading scans the guides again: columns 3 and 4 give left 3 and right 5, rows 5 and 6 give
	// top 5 and bottom 7.
	EXPECT_EQ(texture.left, 3);
	EXPECT_EQ(texture.right, 5);
	EXPECT_EQ(texture.top, 5);
	EXPECT_EQ(texture.bottom, 7);
	expectPatches(texture, pixels);
}

TEST_F(NineSlicedTextureTest, PatchOfAParentWithoutStoredPixelsReadsTheParentsFile) {
	const std::string path = dir.file("parent.png");
	const std::vector<uint8_t> pixels = pattern(6, 5, 3, 2);
	writePng(path, 6, 5, 3, pixels);
	Texture parent(path, false, false, true);
	parent.load();
	// The parent keeps no pixels after its load, so the patch can only get them by reading the
	// parent's file.
	ASSERT_EQ(parent.data, nullptr);

	Patch patch(&parent);
	EXPECT_TRUE(patch.generateMipmaps);
	patch.x0 = 1;
	patch.x1 = 4;
	patch.y0 = 2;
	patch.y1 = 5;
	patch.load();
	EXPECT_EQ(parent.data, nullptr) << "the parent's pixels are freed again";
	// The rectangle [1, 4) x [2, 5) is a 3 x 3 patch with 3 channels.
	EXPECT_EQ(texels(patch.textureId, 3, 3, 3), region(pixels, 6, 3, 1, 4, 2, 5));
}

TEST_F(NineSlicedTextureTest, PatchOutsideItsParentIsAnErrorAndStaysEmpty) {
	const std::string path = dir.file("small.png");
	writePng(path, 4, 4, 4, pattern(4, 4, 4));
	Texture parent(path, true, false, false);
	parent.load();
	Patch patch(&parent);
	patch.x0 = 2;
	// x1 of 6 lies past the 4-pixel-wide parent, so the load must fail with its size left at 0 x
	// 0.
	patch.x1 = 6;
	patch.y0 = 0;
	patch.y1 = 2;
	LogCapture log;
	patch.load();
	EXPECT_TRUE(log.has(LogLevel::Error, "Patch [2, 6) x [0, 2) lies outside its 4x4 parent texture \"" + path + "\""));
	EXPECT_EQ(patch.width, 0);
	EXPECT_EQ(patch.height, 0);
}
