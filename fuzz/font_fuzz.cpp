// Font size strings ("24pt", "5%", "12px") and the sizes they give a face.
#include "FuzzSupport.h"

#include "content/AssetFont.h"
#include "render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string text(reinterpret_cast<const char*>(data), size);
	const FontSize parsed = parseFontSize(text);
	// A 1080-line window on a 1920-pixel, 520 mm monitor, and the fallback with no monitor size.
	computeFontSizing(parsed.size, parsed.unit, 1080, 1920, 520);
	computeFontSizing(parsed.size, parsed.unit, 1080, 0, 0);
	return 0;
}
