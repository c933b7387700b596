// The content catalogue ("assets/scenario.json") and every asset entry it holds, built as the
// program builds them (some load on creation, hence the GL context).
#include "FuzzSupport.h"

#include "content/AssetRegistry.h"
#include "content/Scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	enterRepoRoot();
	openHiddenGLContext();
	// A mesh entry naming a file that is no OBJ ends the program, as specified; here that entry
	// is skipped instead so that the rest of the catalogue is still read and freed. The registry
	// offers no replacement of a built-in type, hence the cast, in this harness only.
	auto& factories = const_cast<std::map<std::string, AssetFactory>&>(assetFactories());
	const AssetFactory mesh = factories.at("mesh");
	factories["mesh"] = [mesh](Json::Value json, Scenario* scenario) {
		Asset* made = nullptr;
		runAllowingLoaderExit([&] { made = mesh(json, scenario); });
		return made;
	};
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
