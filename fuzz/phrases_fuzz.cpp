// "assets/phrases.json" and the expansion of its phrases.
#include "FuzzSupport.h"

#include "Phrases.h"
#include "core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".json");
	seedRandom(1);
	PhraseGenerator generator;
	generator.load(path);
	for (const char* start : {"*phrase*", "*firstLine*"}) {
		widenPhrase(generator.generate(start));
	}
	return 0;
}
