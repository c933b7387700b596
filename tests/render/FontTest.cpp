/*
 * Tests Font. Each size and unit becomes a pixel or point size for the current window and monitor,
 * and a clamped size produces a warning. Glyphs are cached per character and must match FreeType's
 * own rendering byte for byte, in their bitmaps and in their uploaded textures. Cached glyphs are
 * rendered again on resize and uploaded again on load, and missing or non-regular font files are
 * refused. computeFontSizing takes every input as an argument and is checked against a table
 * without GL. The other tests use the FontGLTest fixture, and a font reads the window size through
 * setWindowSizeSource and the monitor through selectedMonitor, which these tests set directly.
 */
#include "FontSupport.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "SwappingLink.h"
#include "TempDir.h"
#include "core/Log.h"
#include "render/Font.h"
#include "render/Glyph.h"
#include "render/GlyphMesh.h"
#include "render/GlyphTexture.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace fonttest;

namespace {

class FontTest : public FontGLTest {};

// One table row: the requested size and unit, the window height, the monitor's video-mode width in
// pixels and its physical width in mm, and the sizing expected.
struct SizingCase {
	const char* what;
	float size;
	int32_t unit;
	int windowHeight;
	int modeWidth;
	int widthMM;
	FontSizing expected;
};

// An expected point sizing: charHeight is in 26.6 fixed point, points times 64, so 12 pt is 768.
FontSizing points(FT_F26Dot6 charHeight, FT_UInt dpi) {
	FontSizing sizing;
	sizing.byPoints = true;
	sizing.charHeight = charHeight;
	sizing.dpi = dpi;
	return sizing;
}

FontSizing pixels(FT_UInt count) {
	FontSizing sizing;
	sizing.pixels = count;
	return sizing;
}

// A sizing that came from a size out of range.
FontSizing clamped(FontSizing sizing) {
	sizing.clamped = true;
	return sizing;
}

// An 800-pixel-wide window of the given height; when the shorter side is not requested, the
// percent sizes follow the height alone.
void useWindowHeight(int height) {
	setWindowSizeSource([height](int* width, int* h) {
		*width = 800;
		*h = height;
	});
}

} // namespace

TEST(FontSizingTest, SizeTable) {
	// dpi is the video-mode width over the physical width in inches: 1920 px over 508 mm is 1920 /
	// 20 = 96, 2560 px gives 128, 3840 px gives 192, and 1280 px over 338 mm is about 96.2,
	// truncated to 96. A width of 0 mm or no video mode gives 96. 10.5 pt is 10.5 * 64 = 672.
	const SizingCase cases[] = {
		// 5 * 0.01 in single precision is just below 0.05: 29.999998 truncates to 29.
		{"5 % of 600", 5.0f, Font::PERCENT, 600, 0, 0, pixels(29)},
		{"5 % of 1000", 5.0f, Font::PERCENT, 1000, 0, 0, pixels(49)},
		{"20 % of 600 truncates the same way", 20.0f, Font::PERCENT, 600, 0, 0, pixels(119)},
		{"50 % of 600", 50.0f, Font::PERCENT, 600, 0, 0, pixels(300)},
		{"15.9 px", 15.9f, Font::PIXELS, 600, 0, 0, pixels(15)},
		{"an unknown unit is pixels", 12.0f, 7, 600, 0, 0, pixels(12)},
		{"12 pt at 1920 px over 508 mm", 12.0f, Font::POINTS, 600, 1920, 508, points(768, 96)},
		{"10.5 pt", 10.5f, Font::POINTS, 600, 1920, 508, points(672, 96)},
		{"12 pt at 2560 px over 508 mm", 12.0f, Font::POINTS, 600, 2560, 508, points(768, 128)},
		{"12 pt at 1280 px over 338 mm", 12.0f, Font::POINTS, 600, 1280, 338, points(768, 96)},
		{"a monitor of 0 mm is 96 dpi", 12.0f, Font::POINTS, 600, 2560, 0, points(768, 96)},
		{"no video mode is 96 dpi", 12.0f, Font::POINTS, 600, 0, 508, points(768, 96)},
		// Up to the window's height (600 pixels are 450 points at 96 dpi), from 1 pixel or 1 point.
		{"100 % of 600", 100.0f, Font::PERCENT, 600, 0, 0, pixels(600)},
		{"450 pt at 96 dpi in 600", 450.0f, Font::POINTS, 600, 1920, 508, points(28800, 96)},
		{"a positive size below a pixel is out of range", 0.5f, Font::PIXELS, 600, 0, 0, clamped(pixels(1))},
		{"a positive size below a point is out of range", 0.5f, Font::POINTS, 600, 1920, 508, clamped(points(64, 96))},
		{"1 px is in range", 1.0f, Font::PIXELS, 600, 0, 0, pixels(1)},
		{"1 pt is in range", 1.0f, Font::POINTS, 600, 1920, 508, points(64, 96)},
		{"5 % of a window with no height yet is 1", 5.0f, Font::PERCENT, 0, 0, 0, pixels(1)},
		{"3000 % of 600", 3000.0f, Font::PERCENT, 600, 0, 0, clamped(pixels(600))},
		{"100.5 % of 600", 100.5f, Font::PERCENT, 600, 0, 0, clamped(pixels(600))},
		{"451 pt at 96 dpi in 600", 451.0f, Font::POINTS, 600, 1920, 508, clamped(points(28800, 96))},
		{"451 pt at 192 dpi in 600", 451.0f, Font::POINTS, 600, 3840, 508, clamped(points(14400, 192))},
		{"0 %", 0.0f, Font::PERCENT, 600, 0, 0, clamped(pixels(1))},
		{"-5 px", -5.0f, Font::PIXELS, 600, 0, 0, clamped(pixels(1))},
		{"0 pt", 0.0f, Font::POINTS, 600, 1920, 508, clamped(points(64, 96))},
		{"2000 px with no window height", 2000.0f, Font::PIXELS, 0, 0, 0, clamped(pixels(FONT_FALLBACK_WINDOW_HEIGHT))},
		// Size strings such as "1e38px" or "nan%" parse to sizes no int holds.
		{"1e38 px", 1e38f, Font::PIXELS, 600, 0, 0, clamped(pixels(600))},
		{"1e38 %", 1e38f, Font::PERCENT, 600, 0, 0, clamped(pixels(600))},
		{"NaN px", std::nanf(""), Font::PIXELS, 600, 0, 0, clamped(pixels(1))},
		{"-1e38 px", -1e38f, Font::PIXELS, 600, 0, 0, clamped(pixels(1))},
		{"1e38 pt", 1e38f, Font::POINTS, 600, 0, 0, clamped(points(28800, 96))},
		{"NaN pt", std::nanf(""), Font::POINTS, 600, 0, 0, clamped(points(64, 96))},
	};
	// The range is 1 pixel up to the window height. At 96 dpi, 600 pixels are 600 * 72 / 96 = 450
	// pt, which is 28800 in 26.6; at 192 dpi the top is 225 pt, which is 14400. 100.5 % of 600 is
	// 603, so it clamps to 600. A window of height 0 gives 1 pixel for 5 %, but clamps 2000 px to
	// FONT_FALLBACK_WINDOW_HEIGHT.
	for (const SizingCase& c : cases) {
		SCOPED_TRACE(c.what);
		const FontSizing sizing = computeFontSizing(c.size, c.unit, c.windowHeight, c.modeWidth, c.widthMM);
		EXPECT_EQ(sizing.byPoints, c.expected.byPoints);
		EXPECT_EQ(sizing.charHeight, c.expected.charHeight);
		EXPECT_EQ(sizing.dpi, c.expected.dpi);
		EXPECT_EQ(sizing.pixels, c.expected.pixels);
		EXPECT_EQ(sizing.clamped, c.expected.clamped);
	}
}

// A size out of range renders at the nearest size in range, with one warning naming the font
// however many glyphs it renders.
TEST_F(FontTest, SizeOutOfRangeIsClampedWithOneWarning) {
	const struct {
		float size;
		int32_t unit;
		FT_UShort pixels;
		const char* warning;
	} cases[] = {
		{0.0f, Font::PERCENT, 1, ": size 0% is out of range (1 to 600 pixels in this window); using 1px"},
		{-5.0f, Font::PIXELS, 1, ": size -5px is out of range (1 to 600 pixels in this window); using 1px"},
		{3000.0f, Font::PERCENT, 600, ": size 3000% is out of range (1 to 600 pixels in this window); using 600px"},
		{1000.0f, Font::POINTS, 600, ": size 1000pt is out of range (1 to 600 pixels in this window); using 450pt"},
	};
	// All cases run in a 600-pixel-high window, so the range is 1 to 600 pixels; the points case
	// names its clamp in points, 450pt.
	useWindowHeight(600);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.warning);
		LogCapture log;
		Font font(OPEN_SANS, c.size, c.unit, false);
		// Three glyphs but one warning: the clamp is reported once per size, not once per glyph,
		// and each glyph's face size and texture height stay within the window.
		for (wchar_t character : std::wstring(L"AWg")) {
			Glyph* glyph = font.getGlyphForChar(character);
			EXPECT_EQ(font.face->size->metrics.y_ppem, c.pixels);
			EXPECT_LE(glyph->texture->height, 600);
		}
		EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{"Font " + OPEN_SANS + c.warning});
		// Another size out of range is reported again.
		font.setSize(c.size - 1.0f);
		EXPECT_EQ(log.of(LogLevel::Warning).size(), 2u);
	}
	// Puts the default window size source back for the tests that follow.
	setWindowSizeSource(nullptr);
}

// The face size is set from the current window before each character, so a window change between
// loadGlyph calls shows up at once: 5 % of 600 truncates to 29 and 5 % of 1000 truncates to 49, as
// in the table.
TEST_F(FontTest, SizeIsSetOnTheFaceBeforeEveryCharacter) {
	Font percent(OPEN_SANS, 5.0f, Font::PERCENT, false);
	ASSERT_NE(percent.face, nullptr);
	useWindowHeight(600);
	percent.loadGlyph(L'X');
	EXPECT_EQ(percent.face->size->metrics.y_ppem, 29);
	// The window grew: the next character comes out at the new height.
	useWindowHeight(1000);
	percent.loadGlyph(L'X');
	EXPECT_EQ(percent.face->size->metrics.y_ppem, 49);

	Font pixelFont(OPEN_SANS, 15.9f, Font::PIXELS, false);
	// 15.9 px truncates to 15.
	pixelFont.loadGlyph(L'X');
	EXPECT_EQ(pixelFont.face->size->metrics.y_ppem, 15);

	// 12 points at 96 dpi are 16 pixels, on Xvfb's monitor and without any monitor at all.
	Font pointFont(OPEN_SANS, 12.0f, Font::POINTS, false);
	// Points need the monitor's dpi: 1920 px over 508 mm is 96 dpi, so 12 pt is 12 * 96 / 72 = 16
	// pixels on both axes.
	selectedMonitor = glfwGetPrimaryMonitor();
	ASSERT_NE(selectedMonitor, nullptr);
	int widthMM = 0;
	glfwGetMonitorPhysicalSize(selectedMonitor, &widthMM, nullptr);
	ASSERT_EQ(glfwGetVideoMode(selectedMonitor)->width, 1920) << "run under xvfb-run -s \"-screen 0 1920x1080x24 -dpi 96\"";
	ASSERT_EQ(widthMM, 508);
	pointFont.loadGlyph(L'X');
	EXPECT_EQ(pointFont.face->size->metrics.x_ppem, 16);
	EXPECT_EQ(pointFont.face->size->metrics.y_ppem, 16);
	// With no monitor selected, dpi falls back to 96, so 24 pt gives 32 pixels.
	selectedMonitor = nullptr;
	pointFont.setSize(24.0f);
	pointFont.loadGlyph(L'X');
	EXPECT_EQ(pointFont.face->size->metrics.y_ppem, 32);
}

// With percentOfShorterSide off, the percentage applies to the height: 600 x 800 gives 5 % of 800,
// which truncates to 39. With it on, every shape whose shorter side is 600 gives 29.
TEST_F(FontTest, PercentOfTheShorterSideIsTheSameForEveryShapeWithThatSide) {
	Font font(OPEN_SANS, 5.0f, Font::PERCENT, false);
	ASSERT_NE(font.face, nullptr);
	struct Case {
		int width;
		int height;
		bool shorterSide;
		FT_UShort ppem;
	};
	const Case cases[] = {
		{600, 600, false, 29},
		{800, 600, false, 29},
		{600, 800, false, 39},
		{600, 600, true, 29},
		{800, 600, true, 29},
		{600, 800, true, 29},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.shorterSide ? " shorter side" : ""));
		setWindowSizeSource([c](int* width, int* height) {
			*width = c.width;
			*height = c.height;
		});
		font.percentOfShorterSide = c.shorterSide;
		font.loadGlyph(L'X');
		EXPECT_EQ(font.face->size->metrics.y_ppem, c.ppem);
	}
}

// The font keeps one Glyph per character: asking again returns the same object without loading
// into the face's glyph slot, which is shown by the slot still holding B's index. Cached glyphs
// have a reference count of 0 and autoRelease off.
TEST_F(FontTest, SameCharacterGivesTheSameGlyphWithoutRenderingAgain) {
	Font font(OPEN_SANS, 20.0f, Font::PIXELS, false);
	Glyph* a = font.getGlyphForChar(L'A');
	ASSERT_NE(a, nullptr);
	EXPECT_TRUE(a->loaded);
	EXPECT_EQ(a->character, L'A');
	EXPECT_EQ(a->referenceCount, 0);
	EXPECT_FALSE(a->autoRelease);
	Glyph* b = font.getGlyphForChar(L'B');
	EXPECT_NE(a, b);
	const FT_UInt indexOfB = FT_Get_Char_Index(font.face, L'B');
	ASSERT_EQ(font.face->glyph->glyph_index, indexOfB);

	EXPECT_EQ(font.getGlyphForChar(L'A'), a);
	// Served from the cache: the face's slot still holds B.
	EXPECT_EQ(font.face->glyph->glyph_index, indexOfB);
	EXPECT_EQ(font.glyphs.size(), 2u);
}

// Each glyph's advance, metrics, bearings and bitmap size must equal a fresh render of the same
// character on a separate face at the same pixel size. Both the kept bytes and the texels read
// back from GL must equal the coverage rows. oddWidthSeen proves that at least one bitmap width
// was not a multiple of 4, the case that a 4-byte unpack alignment would shear.
TEST_F(FontTest, GlyphsCarryFreeTypesRenderingByteForByte) {
	struct Case {
		std::string path;
		unsigned pixels;
	};
	const Case cases[] = {{OPEN_SANS, 23}, {DEJAVU_SANS, 17}};
	const std::wstring text = L"AgWl.|ji%@";
	bool oddWidthSeen = false;
	for (const Case& c : cases) {
		Font font(c.path, static_cast<float>(c.pixels), Font::PIXELS, false);
		for (wchar_t character : text) {
			SCOPED_TRACE(c.path + " character " + std::to_string(static_cast<int>(character)));
			const Reference reference = renderReference(c.path, c.pixels, character);
			Glyph* glyph = font.getGlyphForChar(character);
			EXPECT_EQ(glyph->advance.x, reference.advanceX);
			EXPECT_EQ(glyph->advance.y, reference.advanceY);
			EXPECT_EQ(glyph->metrics.width, reference.metrics.width);
			EXPECT_EQ(glyph->metrics.height, reference.metrics.height);
			EXPECT_EQ(glyph->metrics.horiBearingY, reference.metrics.horiBearingY);
			EXPECT_EQ(glyph->metrics.horiAdvance, reference.metrics.horiAdvance);
			EXPECT_EQ(glyph->bitmapLeft, reference.left);
			EXPECT_EQ(glyph->bitmapTop, reference.top);

			GlyphTexture* texture = glyph->texture;
			ASSERT_NE(texture, nullptr);
			ASSERT_EQ(texture->width, static_cast<int32_t>(reference.width));
			ASSERT_EQ(texture->height, static_cast<int32_t>(reference.rows));
			oddWidthSeen = oddWidthSeen || reference.width % 4 != 0;
			ASSERT_NE(texture->data, nullptr);
			// Compares width times rows bytes, so this matches only if the glyph keeps its rows
			// tightly packed without the bitmap's pitch.
			EXPECT_EQ(std::vector<uint8_t>(texture->data, texture->data + reference.coverage.size()), reference.coverage);
			ASSERT_TRUE(texture->loaded);
			ASSERT_NE(texture->textureId, 0u);
			EXPECT_EQ(redTexels(texture->textureId, texture->width, texture->height), reference.coverage);
			GLint format = 0;
			// Queries the texture bound to GL_TEXTURE_2D at this point and expects one 8-bit red
			// channel, one coverage byte per texel.
			glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
			EXPECT_EQ(format, GL_R8);
		}
	}
	EXPECT_TRUE(oddWidthSeen) << "no bitmap width that is not a multiple of 4 was tried";
	// Handling the odd widths must leave the unpack alignment at GL's default of 4.
	GLint alignment = 0;
	glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
	EXPECT_EQ(alignment, 4);
}

// A space has a positive advance equal to FreeType's but no pixels: its texture is 0 by 0 with no
// data, and it still counts as loaded.
TEST_F(FontTest, SpaceHasAnAdvanceAndAnEmptyBitmap) {
	Font font(OPEN_SANS, 20.0f, Font::PIXELS, false);
	Glyph* space = font.getGlyphForChar(L' ');
	EXPECT_GT(space->advance.x, 0);
	EXPECT_EQ(space->advance.x, renderReference(OPEN_SANS, 20, L' ').advanceX);
	EXPECT_EQ(space->texture->width, 0);
	EXPECT_EQ(space->texture->height, 0);
	EXPECT_EQ(space->texture->data, nullptr);
	EXPECT_TRUE(space->loaded);
	EXPECT_TRUE(space->texture->loaded);
	// The quad collapses to the point (bitmap_left, bitmap_top).
	ASSERT_EQ(space->mesh->vertices.size(), 4u);
	for (const Vertex& corner : space->mesh->vertices) {
		EXPECT_EQ(corner.x, static_cast<float>(space->bitmapLeft));
		EXPECT_EQ(corner.y, static_cast<float>(space->bitmapTop));
	}
	// Resizing and reloading an empty glyph are as harmless.
	font.setSize(30.0f);
	font.load();
	font.unload();
	font.load();
	EXPECT_GT(space->advance.x, 0);
}

// setSize keeps the same Glyph, texture and mesh objects and renders them again in place. Each
// must match a 31-pixel reference, be uploaded again, and have its mesh quad rebuilt from the new
// bitmap with its texture attached.
TEST_F(FontTest, SetSizeRendersTheCachedGlyphsAgainInPlace) {
	Font font(DEJAVU_SANS, 12.0f, Font::PIXELS, false);
	Glyph* a = font.getGlyphForChar(L'A');
	Glyph* g = font.getGlyphForChar(L'g');
	GlyphTexture* aTexture = a->texture;
	GlyphTexture* gTexture = g->texture;
	GlyphMesh* aMesh = a->mesh;
	GlyphMesh* gMesh = g->mesh;
	const int32_t smallWidth = aTexture->width;

	font.setSize(31.0f);
	EXPECT_EQ(font.size, 31.0f);
	EXPECT_EQ(font.glyphs.size(), 2u);
	EXPECT_EQ(font.getGlyphForChar(L'A'), a);
	EXPECT_EQ(font.getGlyphForChar(L'g'), g);
	EXPECT_EQ(a->texture, aTexture);
	EXPECT_EQ(g->texture, gTexture);
	EXPECT_EQ(a->mesh, aMesh);
	EXPECT_EQ(g->mesh, gMesh);
	for (Glyph* glyph : {a, g}) {
		SCOPED_TRACE(std::to_string(static_cast<int>(glyph->character)));
		const Reference reference = renderReference(DEJAVU_SANS, 31, glyph->character);
		EXPECT_EQ(glyph->advance.x, reference.advanceX);
		EXPECT_EQ(glyph->bitmapLeft, reference.left);
		EXPECT_EQ(glyph->bitmapTop, reference.top);
		ASSERT_EQ(glyph->texture->width, static_cast<int32_t>(reference.width));
		ASSERT_EQ(glyph->texture->height, static_cast<int32_t>(reference.rows));
		// Uploaded again at once.
		ASSERT_TRUE(glyph->texture->loaded);
		EXPECT_EQ(redTexels(glyph->texture->textureId, glyph->texture->width, glyph->texture->height), reference.coverage);
		// The quad covers the new bitmap: top-left corner first, bottom-left last.
		const std::vector<Vertex>& corners = glyph->mesh->vertices;
		ASSERT_EQ(corners.size(), 4u);
		EXPECT_EQ(corners[0].x, static_cast<float>(reference.left));
		EXPECT_EQ(corners[0].y, static_cast<float>(reference.top));
		// The third corner is bitmap_left + width across and bitmap_top - rows down.
		EXPECT_EQ(corners[2].x, static_cast<float>(reference.left + static_cast<int>(reference.width)));
		EXPECT_EQ(corners[2].y, static_cast<float>(reference.top - static_cast<int>(reference.rows)));
		EXPECT_TRUE(glyph->mesh->dirty);
		EXPECT_EQ(glyph->mesh->textures, std::vector<Texture*>{glyph->texture});
	}
	// At 31 px, A's bitmap must be wider than at 12 px.
	EXPECT_GT(aTexture->width, smallWidth);
}

// unload drops the GL objects, setting the texture id and VAO back to 0, but keeps the bitmap
// bytes, so load can upload the same coverage again.
TEST_F(FontTest, UnloadKeepsThePixelsAndLoadUploadsThemAgain) {
	Font font(OPEN_SANS, 19.0f, Font::PIXELS, false);
	Glyph* r = font.getGlyphForChar(L'R');
	const Reference reference = renderReference(OPEN_SANS, 19, L'R');
	font.load();
	ASSERT_TRUE(font.loaded);

	font.unload();
	EXPECT_FALSE(font.loaded);
	EXPECT_FALSE(r->loaded);
	EXPECT_FALSE(r->texture->loaded);
	EXPECT_EQ(r->texture->textureId, 0u);
	EXPECT_FALSE(r->mesh->loaded);
	EXPECT_EQ(r->mesh->vao, 0u);
	ASSERT_NE(r->texture->data, nullptr);

	font.load();
	EXPECT_TRUE(r->loaded);
	EXPECT_TRUE(r->mesh->loaded);
	EXPECT_TRUE(glIsVertexArray(r->mesh->vao));
	ASSERT_TRUE(r->texture->loaded);
	ASSERT_NE(r->texture->textureId, 0u);
	EXPECT_EQ(redTexels(r->texture->textureId, r->texture->width, r->texture->height), reference.coverage);
}

// A font file that can't be opened logs one error and leaves the face null and the scale at 1.
// Glyphs still come back, empty with zero advance, and are cached. loadGlyph reports the failure
// with a nonzero result, and setSize is accepted on a font without a face.
TEST_F(FontTest, MissingFontIsReportedAndGivesEmptyGlyphs) {
	const std::string path = "/nonexistent/folder/NoSuchFont.ttf";
	{
		LogCapture log;
		Font font(path, 20.0f, Font::PIXELS, false);
		EXPECT_TRUE(log.has(LogLevel::Error, "Couldn't load font: " + path));
		EXPECT_EQ(font.face, nullptr);
		EXPECT_EQ(font.scale, 1.0f);
		Glyph* glyph = font.getGlyphForChar(L'A');
		ASSERT_NE(glyph, nullptr);
		EXPECT_EQ(glyph->advance.x, 0);
		EXPECT_EQ(glyph->texture->width, 0);
		EXPECT_EQ(font.getGlyphForChar(L'A'), glyph);
		EXPECT_NE(font.loadGlyph(L'A'), 0);
		font.setSize(30.0f);
	}

	// With throwOnError set, the same failure throws FernException carrying the log text instead;
	// the flag is global, so it is turned off again afterwards.
	throwOnError = true;
	try {
		Font font(path, 20.0f, Font::PIXELS, false);
		ADD_FAILURE() << "no exception";
	} catch (const FernException& e) {
		EXPECT_EQ(std::string(e.what()), "Couldn't load font: " + path);
	}
	throwOnError = false;
}

// FreeType would open each itself and wait for a writer, or read forever.
TEST_F(FontTest, WhatIsNotAFileIsReportedAndGivesNoFace) {
	// Each kind of non-regular file is placed at a .ttf path; the constructor must return
	// promptly, log one error ending in that kind's description, and leave no face.
	TempDir dir;
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		const std::string path = dir.file(std::string(notAFile.name) + ".ttf");
		placeNotAFile(notAFile.kind, path);
		LogCapture log;
		std::unique_ptr<Font> font;
		// font is filled inside the guarded lambda so that it can still be inspected after
		// returnsPromptly has timed the constructor.
		EXPECT_TRUE(returnsPromptly([&] { font.reset(new Font(path, 20.0f, Font::PIXELS, false)); }, path));
		EXPECT_EQ(log.of(LogLevel::Error),
			std::vector<std::string>{"Couldn't load font: " + path + ": it " + notAFile.description});
		EXPECT_EQ(font->face, nullptr);
	}
}

// The face is made from the bytes of the file as it was when opened: a link swapped between a
// look and the open never makes FreeType wait on a FIFO or read a device.
TEST_F(FontTest, ALinkSwappedUnderTheFontGivesTheFaceOrARefusalWithoutWaiting) {
	TempDir dir;
	SwappingLink link(dir.path().string(), readFileText(OPEN_SANS));
	std::map<std::string, long> outcomes;
	long calls = 0;
	// Sorts each attempt by family name, by "refused", or by unexpected error text; readsPromptly
	// runs it repeatedly and counts the calls in calls.
	const auto openOnce = [&] {
			LogCapture log;
			Font font(link.path(), 20.0f, Font::PIXELS, false);
			const std::vector<std::string> errors = log.of(LogLevel::Error);
			const std::string refusal = "Couldn't load font: " + link.path() + ": it ";
			// A good open has a face and no error; a refusal has no face and exactly one error
			// that starts with the refusal prefix and whose rest is a not-a-file description.
			if (font.face != nullptr && errors.empty()) {
				++outcomes[font.face->family_name];
			} else if (font.face == nullptr && errors.size() == 1 && errors[0].rfind(refusal, 0) == 0
				&& SwappingLink::isRefusalOfWhatIsNotAFile(errors[0].substr(refusal.size()))) {
				++outcomes["refused"];
			} else {
				++outcomes[errors.empty() ? "no face, no error" : errors[0]];
			}
		};
	EXPECT_TRUE(link.readsPromptly(openOnce, 1.0, calls)) << "a font waited on what the link reached";
	EXPECT_GT(outcomes["Open Sans"], 0);
	EXPECT_GT(outcomes["refused"], 0);
	// Both outcomes must occur, and together they must account for every call, so no attempt may
	// end any third way.
	EXPECT_EQ(outcomes["Open Sans"] + outcomes["refused"], calls) << "every font is one or the other";
	for (const auto& outcome : outcomes) {
		EXPECT_TRUE(outcome.first == "Open Sans" || outcome.first == "refused") << outcome.first << " x " << outcome.second;
	}
}
