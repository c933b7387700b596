#pragma once

#include "content/Asset.h"

#include <cstdint>
#include <string>

class Font;

// A font "size" read as Font takes it.
struct FontSize {
	float size;
	// Font::PERCENT, Font::POINTS or Font::PIXELS.
	int32_t unit;
	// False when the text held no number (or one beyond float range): the size is then the
	// default 5 % of the window height.
	bool converted;
};

// Lower-cased; "px" anywhere: pixels, the last two characters dropped; else "%" anywhere:
// percent, the last character dropped; else points, the last two characters dropped whatever
// they are. A text shorter than what is dropped stays whole. The rest is read as the leading
// number of the text ("12pt" is 12 points, "123" is 1 point, "5" is 5 points).
FontSize parseFontSize(const std::string& text);

// "font": a TrueType face under "assets/fonts/". Keys: "src", "size" ("5%"; a JSON number is
// that many points, 12.5 included), "antiAliased" (false).
class AssetFont : public Asset {
public:
	// Owned.
	Font* font = nullptr;

	AssetFont(const Json::Value& json, Scenario* scenario);
	~AssetFont() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	void load() override;
	void unload() override;
};
