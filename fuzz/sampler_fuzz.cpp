// Texture-sampler definitions (".def" files).
#include "FuzzSupport.h"

#include "content/AssetTextureSampler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string text(reinterpret_cast<const char*>(data), size);
	TextureSamplerDefinition definition;
	std::string problem;
	// Only the parse runs on the raw input bytes; the result and `problem` are ignored.
	parseTextureSamplerDefinition(text, "assets/textures/fuzz.png.def", definition, problem);
	return 0;
}
