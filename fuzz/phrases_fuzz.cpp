// "assets/phrases.json" and the expansion of its phrases.
#include "FuzzSupport.h"

#include "Phrases.h"
#include "core/Random.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".json");
	seedRandom(1);
	PhraseGenerator generator;
	generator.load(path);
	for (const char* start : {"*phrase*", "*firstLine*"}) {
		widenPhrase(generator.generate(start));
	}
	// The input as a text to expand as well: tags of any length and escapes anywhere reach the
	// tag search, where the file's templates stop at the length limit.
	generator.generate(std::string(reinterpret_cast<const char*>(data), size));
	return 0;
}
