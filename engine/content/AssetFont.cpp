#include "content/AssetFont.h"

#include "content/ContentJson.h"
#include "core/Log.h"
#include "render/Font.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

namespace {

const AssetSource SOURCE{"NO_FONT", "assets/fonts/", "assets/engine basics/OpenSans-Regular.ttf",
	"Loaded font without a src: Open Sans substitution in effect."};

const char* const DEFAULT_SIZE = "5%";

// The text without its last n characters; a shorter text stays whole.
std::string dropLast(const std::string& text, size_t n) {
	return text.size() < n ? text : text.substr(0, text.size() - n);
}

// "size" as written: text, a number, or (absent) the default text.
Json::Value sizeEntry(const Json::Value& json) {
	const Json::Value size = json.isObject() ? json.get("size", Json::Value()) : Json::Value();
	if (size.isNull()) {
		return DEFAULT_SIZE;
	}
	if (!size.isString() && !size.isNumeric()) {
		throw AssetEntryError("Asset entry skipped: \"size\" is not text or a number.");
	}
	return size;
}

// A JSON number is that many points, fraction and all; Font brings it into range. Beyond a float
// it is the largest one, which Font clamps as any other size too large.
float numberOfPoints(double number) {
	const double largest = std::numeric_limits<float>::max();
	return static_cast<float>(std::max(-largest, std::min(number, largest)));
}

} // namespace

FontSize parseFontSize(const std::string& text) {
	std::string lower = text;
	for (char& c : lower) {
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	}
	FontSize result{0.0f, Font::POINTS, true};
	std::string number;
	if (lower.find("px") != std::string::npos) {
		result.unit = Font::PIXELS;
		number = dropLast(lower, 2);
	} else if (lower.find('%') != std::string::npos) {
		result.unit = Font::PERCENT;
		number = dropLast(lower, 1);
	} else {
		result.unit = Font::POINTS;
		number = dropLast(lower, 2);
	}
	try {
		result.size = std::stof(number);
	} catch (const std::logic_error&) {
		// No leading number ("24" loses both digits to the unit) or one beyond float range.
		result = FontSize{5.0f, Font::PERCENT, false};
	}
	return result;
}

AssetFont::AssetFont(const Json::Value& json, Scenario* scenarioIn) : Asset(json, scenarioIn) {
	const Json::Value sizeWritten = sizeEntry(json);
	const bool antiAliased = content::entryFlag(json, "antiAliased", false);
	const std::string path = resolveAssetSource(json, SOURCE);
	FontSize size{sizeWritten.isNumeric() ? numberOfPoints(sizeWritten.asDouble()) : 0.0f, Font::POINTS, true};
	if (sizeWritten.isString()) {
		size = parseFontSize(sizeWritten.asString());
		if (!size.converted) {
			logWarning("Font size \"" + sizeWritten.asString() + "\" holds no number: using the default " + DEFAULT_SIZE + ".");
		}
	}
	font = new Font(path, size.size, size.unit, false);
	font->antiAliased = antiAliased;
}

AssetFont::~AssetFont() {
	delete font;
	font = nullptr;
}

Asset* AssetFont::create(Json::Value json, Scenario* scenario) {
	return new AssetFont(json, scenario);
}

void AssetFont::load() {
	if (!loaded) {
		font->load();
	}
	NodeLoadable::load();
}

void AssetFont::unload() {
	if (loaded) {
		font->unload();
	}
	NodeLoadable::unload();
}
