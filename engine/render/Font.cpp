#include "render/Font.h"

#include "core/Engine.h"
#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/Glyph.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// What screens are taken to have when they do not tell their physical size.
constexpr int FALLBACK_DPI = 96;
constexpr float MM_PER_INCH = 25.4f;
// FreeType's char sizes are 26.6 fixed point: 64 units a point.
constexpr long long ONE_POINT = 64;
constexpr float F26DOT6_ONE = static_cast<float>(ONE_POINT);
// A PERCENT size is hundredths of the window height.
constexpr float PERCENT_FRACTION = 0.01f;
constexpr long long POINTS_PER_INCH = 72;

// A float outside int's range cannot be converted ("1e39px" and "nan%" are size strings too):
// NaN gives 0, anything larger than an int the largest one.
int32_t toWhole(float value) {
	if (std::isnan(value)) {
		return 0;
	}
	const float limit = 2147483520.0f; // the largest float below 2^31
	return static_cast<int32_t>(std::max(-limit, std::min(value, limit)));
}

// Resolution of a monitor `modeWidth` pixels and `monitorWidthMM` wide; 96 when either is unknown.
int monitorDpi(int modeWidth, int monitorWidthMM) {
	int dpi = FALLBACK_DPI;
	if (monitorWidthMM > 0 && modeWidth > 0) {
		dpi = static_cast<int>(static_cast<float>(modeWidth) / (static_cast<float>(monitorWidthMM) / MM_PER_INCH));
	}
	return dpi > 0 ? dpi : FALLBACK_DPI;
}

const char* unitText(int32_t sizeUnit) {
	return sizeUnit == Font::PERCENT ? "%" : sizeUnit == Font::POINTS ? "pt" : "px";
}

bool sameSize(float a, float b) {
	return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

int largestFontPixels(int windowHeight) {
	return windowHeight > 0 ? windowHeight : FONT_FALLBACK_WINDOW_HEIGHT;
}

FontSizing computeFontSizing(float size, int32_t sizeUnit, int windowHeight, int modeWidth, int monitorWidthMM) {
	FontSizing sizing;
	const int largest = largestFontPixels(windowHeight);
	// NaN is no size either.
	const bool notPositive = !(size > 0.0f);
	if (sizeUnit == Font::POINTS) {
		const int dpi = monitorDpi(modeWidth, monitorWidthMM);
		// The char height of `largest` pixels at this resolution, but never below a point.
		const long long highest = std::max<long long>(ONE_POINT, static_cast<long long>(largest) * POINTS_PER_INCH * ONE_POINT / dpi);
		const long long wanted = toWhole(size * F26DOT6_ONE);
		sizing.byPoints = true;
		sizing.charHeight = static_cast<FT_F26Dot6>(std::min(std::max(wanted, ONE_POINT), highest));
		sizing.dpi = static_cast<FT_UInt>(dpi);
		// Below a point is out of range as much as 0 is: raised, and said so.
		sizing.clamped = notPositive || wanted < ONE_POINT || wanted > highest;
	} else {
		// Single precision on purpose: 5 % of 600 is 29.999998, so 29 pixels.
		const float exact = sizeUnit == Font::PERCENT ? (size * PERCENT_FRACTION) * static_cast<float>(windowHeight) : size;
		const int wanted = toWhole(exact);
		// A percentage of a window with no height yet is 0 pixels: FreeType's smallest size, 1.
		sizing.pixels = static_cast<FT_UInt>(std::min(std::max(wanted, 1), largest));
		// Below a pixel (0.5px) likewise; a percentage follows the window, which may have no height yet.
		sizing.clamped = notPositive || (sizeUnit != Font::PERCENT && wanted < 1) || wanted > largest;
	}
	return sizing;
}

Font::Font(const std::string& path, float sizeIn, int sizeUnitIn, bool autoReleaseIn)
	: NodeResource(autoReleaseIn), sizeUnit(sizeUnitIn), size(sizeIn) {
	name = "Font " + path;
	scale = 1.0f;
	// Read here, checked on the open file, and handed to FreeType as bytes: FreeType opening
	// the path itself could reach a FIFO swapped in after the check, and wait on it.
	std::string problem;
	if (!readRegularFile(path, FileKind::Font, faceBytes, problem)) {
		// What does not open (a missing file) is a face that does not open; a refusal says why.
		logError("Couldn't load font: " + path + (isRefusal(problem) ? ": it " + problem : ""));
		return;
	}
	// FT_New_Memory_Face leaves the handle untouched on failure; it stays null.
	if (FT_New_Memory_Face(freeTypeLibrary, reinterpret_cast<const FT_Byte*>(faceBytes.data()),
			static_cast<FT_Long>(faceBytes.size()), 0, &face)
		!= 0) {
		face = nullptr;
		faceBytes.clear();
		logError("Couldn't load font: " + path);
	}
}

Font::~Font() {
	for (auto& entry : glyphs) {
		delete entry.second;
	}
	glyphs.clear();
	if (face != nullptr) {
		FT_Done_Face(face);
		face = nullptr;
	}
}

int Font::loadGlyph(wchar_t character) {
	if (face == nullptr) {
		return FT_Err_Invalid_Face_Handle;
	}
	int windowWidth = 0;
	int windowHeight = 0;
	int modeWidth = 0;
	int widthMM = 0;
	// Every unit is limited by the window's height (the square's side for a game laid out in one).
	mainWindowSize(&windowWidth, &windowHeight);
	if (percentOfShorterSide) {
		windowHeight = std::min(windowWidth, windowHeight);
	}
	if (sizeUnit == POINTS && selectedMonitor != nullptr) {
		glfwGetMonitorPhysicalSize(selectedMonitor, &widthMM, nullptr);
		const GLFWvidmode* mode = glfwGetVideoMode(selectedMonitor);
		if (mode != nullptr) {
			modeWidth = mode->width;
		}
	}
	const FontSizing sizing = computeFontSizing(size, sizeUnit, windowHeight, modeWidth, widthMM);
	if (sizing.clamped) {
		warnOfClampedSize(sizing, windowHeight);
	}
	// Failures here are not examined: the glyph is built from whatever the slot then holds.
	if (sizing.byPoints) {
		FT_Set_Char_Size(face, 0, sizing.charHeight, sizing.dpi, sizing.dpi);
	} else {
		FT_Set_Pixel_Sizes(face, 0, sizing.pixels);
	}
	return FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_RENDER);
}

void Font::warnOfClampedSize(const FontSizing& sizing, int windowHeight) {
	if (sizeWarned && sameSize(sizeWarnedFor, size)) {
		return;
	}
	sizeWarned = true;
	sizeWarnedFor = size;
	std::ostringstream text;
	text << name << ": size " << size << unitText(sizeUnit) << " is out of range (1 to " << largestFontPixels(windowHeight)
		 << " pixels in this window); using ";
	if (sizing.byPoints) {
		text << static_cast<double>(sizing.charHeight) / ONE_POINT << "pt";
	} else {
		text << sizing.pixels << "px";
	}
	logWarning(text.str());
}

Glyph* Font::getGlyphForChar(wchar_t character) {
	Glyph* glyph = nullptr;
	auto found = glyphs.find(character);
	if (found != glyphs.end()) {
		glyph = found->second;
	} else {
		if (face != nullptr) {
			loadGlyph(character);
			glyph = new Glyph(face->glyph, character, antiAliased);
		} else {
			// No face to render with: an empty glyph (no advance, 0 x 0 bitmap).
			FT_GlyphSlotRec empty{};
			glyph = new Glyph(&empty, character, antiAliased);
		}
		glyphs[character] = glyph;
	}
	glyph->load();
	return glyph;
}

void Font::setSize(float sizeIn) {
	size = sizeIn;
	for (auto& entry : glyphs) {
		if (face != nullptr) {
			loadGlyph(entry.first);
			entry.second->setFromSlot(face->glyph, antiAliased);
		} else {
			FT_GlyphSlotRec empty{};
			entry.second->setFromSlot(&empty, antiAliased);
		}
	}
}

void Font::load() {
	if (!loaded) {
		for (auto& entry : glyphs) {
			entry.second->load();
		}
	}
	NodeLoadable::load();
}

void Font::unload() {
	// Every glyph, whatever the font's flag: getGlyphForChar loads glyphs of a font that was never
	// loaded, and their GL names must not outlive the context. Each glyph checks its own state.
	for (auto& entry : glyphs) {
		entry.second->unload();
	}
	NodeLoadable::unload();
}
