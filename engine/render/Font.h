#pragma once

#include "core/NodeResource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <string>

class Glyph;
struct FontSizing;

// One TrueType face at a size in points, pixels or percent of the main window's height, with a
// cache of one rendered Glyph per character ever asked for. Creating glyphs, setSize, load and
// unload issue GL calls: the GL context must be current.
class Font : public NodeResource {
public:
	// Units of `size`; any value other than PERCENT and POINTS acts as PIXELS.
	static constexpr int32_t PERCENT = 0;
	static constexpr int32_t POINTS = 1;
	static constexpr int32_t PIXELS = 2;

	// Null when the file could not be opened.
	FT_Face face = nullptr;
	// Factor on the line height that text derives from the face.
	float scale = 1.0f;
	int32_t sizeUnit;
	// Owned; filled on demand, emptied only by the destructor.
	std::map<wchar_t, Glyph*> glyphs;
	// Linear (true) or nearest (false) filtering of the glyph quads made from now on.
	bool antiAliased = false;
	float size;
	// PERCENT of the window's shorter side instead of its height: for text laid out in the
	// window's centred square. Square and landscape windows get the same size either way.
	bool percentOfShorterSide = false;

	Font(const std::string& path, float size, int sizeUnit, bool autoRelease);
	~Font() override;

	// The cached glyph, rendered on first request; always loaded.
	Glyph* getGlyphForChar(wchar_t character);
	// Sets the face's size from `size` and `sizeUnit` and renders the character into the face's
	// glyph slot; FreeType's error code.
	int loadGlyph(wchar_t character);
	// Renders every cached glyph again at the new size, in place.
	void setSize(float size);

	void load() override;
	void unload() override;

private:
	// The font file's bytes, which the face reads from for its whole life.
	std::string faceBytes;
	// The size last reported as out of range: each one is reported once, not once a glyph.
	bool sizeWarned = false;
	float sizeWarnedFor = 0.0f;

	void warnOfClampedSize(const FontSizing& sizing, int windowHeight);
};

// How a face is sized: by char height (26.6 points) at a resolution, or by pixels.
struct FontSizing {
	bool byPoints = false;
	FT_F26Dot6 charHeight = 0;
	FT_UInt dpi = 0;
	FT_UInt pixels = 0;
	// The size was 0 or less, below the smallest, or larger than the largest: it was brought into range.
	bool clamped = false;
};

// Without a window height (none yet, or minimised), sizes are limited as in a window this high.
constexpr int FONT_FALLBACK_WINDOW_HEIGHT = 1080;

// The largest em a font gets, in pixels: the window's height. A character taller than the window
// cannot be shown whole, and its bitmap grows with the square of the size ("3000%" would make
// gigabytes of glyphs).
int largestFontPixels(int windowHeight);

// The sizing for a font size in its unit. `windowHeight` serves PERCENT and the limits; `modeWidth`
// (pixels) and `monitorWidthMM` (the monitor's physical width) serve POINTS, at 96 dpi when the
// physical width is unknown (reported as 0). Sizes end up from 1 pixel (1 point) to
// `largestFontPixels`; a size of 0 or less, one below a point or (in pixels) below a pixel, or
// one above the largest, is `clamped`.
FontSizing computeFontSizing(float size, int32_t sizeUnit, int windowHeight, int modeWidth, int monitorWidthMM);
