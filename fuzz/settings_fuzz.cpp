// "data/config.json": the settings file read at start-up.
#include "FuzzSupport.h"

#include "core/EngineSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".json");
	EngineSettings settings;
	settings.load(path);
	return 0;
}
