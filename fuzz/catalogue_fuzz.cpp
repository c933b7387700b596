// The content catalogue ("assets/scenario.json") and every asset entry it holds, built as the
// program builds them (some load on creation, hence the GL context).
#include "FuzzSupport.h"

#include "content/Scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	enterRepoRoot();
	openHiddenGLContext();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const std::string path = writeFuzzInput(data, size, ".json");
	{
		Scenario scenario(path);
	}
	Scenario::destroyDefaultAssets();
	return 0;
}
