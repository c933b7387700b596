/*
 * Checks that GlyphTexture turns a FreeType bitmap of any pixel layout into tightly packed rows of
 * one coverage byte per pixel, keeps them in data and uploads them as a texture read back through
 * redTexels. Hand-built bitmaps over buffers of exact size cover padded rows, upward-flowing rows,
 * one-bit and two- and four-bit layouts. A real font's monochrome rendering is then compared with
 * a bit-by-bit decode, and setData refills the same texture from a grey rendering. The last test
 * checks the texture's flags and that unload followed by load re-uploads from the kept bytes.
 */
#include "FontSupport.h"
#include "render/GlyphTexture.h"

#include FT_BITMAP_H

#include <vector>

using namespace fonttest;

namespace {

class GlyphTextureTest : public FontGLTest {};

// A hand-made FreeType bitmap over a buffer of exactly the bytes its pitch says, so that any
// read past it shows under AddressSanitizer.
struct BitmapCase {
	// Names the case in SCOPED_TRACE so a failing layout can be told apart.
	const char* what;
	unsigned char pixelMode;
	unsigned short grays;
	unsigned width;
	unsigned rows;
	// Bytes from one row's start to the next; a negative value means the buffer holds the bottom
	// row first.
	int pitch;
	std::vector<uint8_t> buffer;
	// Packed coverage rows, top row first, that both data and the uploaded texels must equal.
	std::vector<uint8_t> expected;
};

// Takes the case by non-const reference because the bitmap points into c.buffer without copying,
// so the case must outlive every use of the bitmap.
FT_Bitmap bitmapOf(BitmapCase& c) {
	FT_Bitmap bitmap;
	// FT_Bitmap_Init zeroes the fields not set below.
	FT_Bitmap_Init(&bitmap);
	bitmap.width = c.width;
	bitmap.rows = c.rows;
	bitmap.pitch = c.pitch;
	bitmap.buffer = c.buffer.data();
	bitmap.num_grays = c.grays;
	bitmap.pixel_mode = c.pixelMode;
	return bitmap;
}

} // namespace

TEST_F(GlyphTextureTest, EveryBitmapLayoutBecomesRowsOfCoverageBytes) {
	// 0xEE appears in no expected row, so reading a padding byte shows up as a mismatch.
	const uint8_t P = 0xEE; // row padding that must never show
	// Worked values: with pitch -4 the buffer starts with the bottom row, so 40 50 60 must come
	// out second; the mono byte 0b10110000 reads most significant bit first as 255 0 255 255 0 0 0
	// 0; 2-bit 0b00011011 is 0 1 2 3 scaled by 85; 4-bit 0x0F 0x50 gives nibbles 0, 15, 5, scaled
	// by 17 to 0, 255, 85.
	BitmapCase cases[] = {
		{"8-bit rows padded to a pitch of 5", FT_PIXEL_MODE_GRAY, 256, 3, 2, 5,
			{10, 20, 30, P, P, 40, 50, 60, P, P}, {10, 20, 30, 40, 50, 60}},
		{"8-bit rows flowing upwards", FT_PIXEL_MODE_GRAY, 256, 3, 2, -4,
			{40, 50, 60, P, 10, 20, 30, P}, {10, 20, 30, 40, 50, 60}},
		{"monochrome, 10 pixels in two bytes a row", FT_PIXEL_MODE_MONO, 2, 10, 2, 2,
			{0b10110000, 0b01000000, 0b00000001, 0b10000000},
			{255, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0}},
		{"monochrome padded to a pitch of 4", FT_PIXEL_MODE_MONO, 2, 3, 1, 4, {0b01100000, P, P, P}, {0, 255, 255}},
		{"2-bit greys", FT_PIXEL_MODE_GRAY2, 4, 4, 1, 1, {0b00011011}, {0, 85, 170, 255}},
		{"4-bit greys", FT_PIXEL_MODE_GRAY4, 16, 3, 1, 2, {0x0F, 0x50}, {0, 255, 85}},
	};
	for (BitmapCase& c : cases) {
		SCOPED_TRACE(c.what);
		GlyphTexture texture(bitmapOf(c));
		EXPECT_EQ(texture.width, static_cast<int32_t>(c.width));
		EXPECT_EQ(texture.height, static_cast<int32_t>(c.rows));
		// numBytes is width times rows, so no pitch padding survives.
		EXPECT_EQ(texture.numBytes, static_cast<int32_t>(c.expected.size()));
		ASSERT_NE(texture.data, nullptr);
		EXPECT_EQ(std::vector<uint8_t>(texture.data, texture.data + c.expected.size()), c.expected);
		ASSERT_TRUE(texture.loaded);
		EXPECT_EQ(redTexels(texture.textureId, texture.width, texture.height), c.expected);
	}
}

TEST_F(GlyphTextureTest, MonochromeRenderingOfARealFont) {
	FT_Face face = nullptr;
	ASSERT_EQ(FT_New_Face(freeTypeLibrary, DEJAVU_SANS.c_str(), 0, &face), 0);
	FT_Set_Pixel_Sizes(face, 0, 21);
	// FT_LOAD_TARGET_MONO together with FT_LOAD_RENDER asks FreeType for a one-bit bitmap.
	ASSERT_EQ(FT_Load_Char(face, L'W', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
	const FT_Bitmap& bitmap = face->glyph->bitmap;
	ASSERT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
	// One bit per pixel: rows far shorter than width bytes.
	ASSERT_LT(static_cast<unsigned>(bitmap.pitch), bitmap.width);
	std::vector<uint8_t> expected;
	for (unsigned row = 0; row < bitmap.rows; ++row) {
		for (unsigned x = 0; x < bitmap.width; ++x) {
			// Each byte holds eight pixels, the leftmost in the most significant bit.
			const uint8_t byte = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + x / 8];
			expected.push_back((byte >> (7 - x % 8)) & 1 ? 255 : 0);
		}
	}
	// Copy the bitmap into a buffer of exactly its size, as the texture must not read beyond it.
	std::vector<uint8_t> exact(bitmap.buffer, bitmap.buffer + static_cast<size_t>(bitmap.pitch) * bitmap.rows);
	FT_Bitmap copy = bitmap;
	copy.buffer = exact.data();

	GlyphTexture texture(copy);
	ASSERT_EQ(texture.width, static_cast<int32_t>(bitmap.width));
	ASSERT_EQ(texture.height, static_cast<int32_t>(bitmap.rows));
	EXPECT_EQ(std::vector<uint8_t>(texture.data, texture.data + expected.size()), expected);
	EXPECT_EQ(redTexels(texture.textureId, texture.width, texture.height), expected);

	// Refilled in place from an anti-aliased rendering: new size, new pixels, uploaded again.
	ASSERT_EQ(FT_Load_Char(face, L'i', FT_LOAD_RENDER), 0);
	// The grey bitmap has a different width and pixel mode, so data, size and texture are all
	// replaced.
	texture.setData(face->glyph->bitmap);
	const std::vector<uint8_t> gray = grayRows(face->glyph->bitmap);
	EXPECT_EQ(texture.width, static_cast<int32_t>(face->glyph->bitmap.width));
	ASSERT_TRUE(texture.loaded);
	EXPECT_EQ(redTexels(texture.textureId, texture.width, texture.height), gray);
	FT_Done_Face(face);
}

// A one-pixel grey bitmap, enough to check the flags and a reload.
TEST_F(GlyphTextureTest, IsAKeptOneChannelTextureWithoutAFile) {
	BitmapCase c{"", FT_PIXEL_MODE_GRAY, 256, 1, 1, 1, {200}, {200}};
	GlyphTexture texture(bitmapOf(c));
	EXPECT_EQ(texture.src, "");
	EXPECT_TRUE(texture.storeData);
	EXPECT_FALSE(texture.autoRelease);
	EXPECT_TRUE(texture.generateMipmaps);
	EXPECT_EQ(texture.channels, 1);
	texture.unload();
	// unload gives up the GL texture and resets its id to zero.
	EXPECT_EQ(texture.textureId, 0u);
	// With storeData set and no src, load can only rebuild the texture from the kept byte, so 200
	// must come back.
	texture.load();
	EXPECT_EQ(redTexels(texture.textureId, 1, 1), std::vector<uint8_t>{200});
}
