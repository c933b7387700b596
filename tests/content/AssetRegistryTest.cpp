// The registry of asset types: the built-in types are in before anything else can register,
// whatever order static initialisation runs the units in; names are never replaced; unknown
// types and unreadable entries give their message and no asset.

#include "JsonText.h"
#include "LogCapture.h"

#include "content/Asset.h"
#include "content/AssetRegistry.h"
#include "content/AssetTexture.h"

#include <json/json.h>

#include <gtest/gtest.h>

namespace {

class ProbeAsset : public Asset {
public:
	ProbeAsset(const Json::Value& json, Scenario* scenario) : Asset(json, scenario) {}
	~ProbeAsset() override = default;
};

Asset* makeProbe(Json::Value json, Scenario* scenario) {
	return new ProbeAsset(json, scenario);
}

// Registrations made by this unit's static initialisation, which may run before the engine's
// own: the built-in "texture" must still win, and a new name must still be added.
const bool textureTakenAtStartup = registerAssetType("texture", makeProbe);
const bool probeAddedAtStartup = registerAssetType("probeAtStartup", makeProbe);

} // namespace

TEST(AssetRegistry, BuiltinTypesAreInBeforeAnyOtherUnitsStaticRegistration) {
	EXPECT_TRUE(assetTypesRegistered);
	EXPECT_FALSE(textureTakenAtStartup) << "a static registration of \"texture\" was accepted";
	EXPECT_TRUE(probeAddedAtStartup);
	for (const char* type : {"texture", "textureSampler", "audio", "font", "conversation", "mesh", "probeAtStartup"}) {
		EXPECT_EQ(assetFactories().count(type), 1u) << type;
	}

	Asset* asset = createAsset(parseJsonText("{\"type\": \"texture\", \"id\": \"t\", \"src\": \"a.png\"}"), nullptr);
	EXPECT_NE(dynamic_cast<AssetTexture*>(asset), nullptr) << "the built-in factory kept \"texture\"";
	delete asset;
	asset = createAsset(parseJsonText("{\"type\": \"probeAtStartup\"}"), nullptr);
	EXPECT_NE(dynamic_cast<ProbeAsset*>(asset), nullptr);
	delete asset;
}

TEST(AssetRegistry, RegisteringATakenNameFailsAndKeepsTheFirst) {
	LogCapture log;
	EXPECT_FALSE(registerAssetType("texture", makeProbe));
	EXPECT_EQ(log.of(LogLevel::Error),
		(std::vector<std::string>{"Asset type registration failed; type \"texture\" already registered."}));

	// Running the built-in registration again stops at its first type.
	EXPECT_FALSE(registerBuiltinAssetTypes());
	EXPECT_EQ(log.count(LogLevel::Error, "Asset type registration failed; type \"texture\" already registered."), 2);
	EXPECT_EQ(log.of(LogLevel::Error).size(), 2u);

	EXPECT_TRUE(registerAssetType("probe", makeProbe));
	EXPECT_FALSE(registerAssetType("probe", nullptr));

	Asset* asset = createAsset(parseJsonText("{\"type\": \"texture\"}"), nullptr);
	EXPECT_NE(dynamic_cast<AssetTexture*>(asset), nullptr);
	delete asset;
	asset = createAsset(parseJsonText("{\"type\": \"probe\"}"), nullptr);
	EXPECT_NE(dynamic_cast<ProbeAsset*>(asset), nullptr);
	delete asset;
}

TEST(AssetRegistry, AnUnknownOrMissingTypeGivesItsMessageAndNoAsset) {
	struct Case {
		const char* entry;
		const char* message;
	};
	const Case cases[] = {
		{"{\"type\": \"sprite\", \"id\": \"a\"}", "Asset type \"sprite\" is unregistered; asset not allocated."},
		{"{\"id\": \"a\"}", "Asset type \"NO_TYPE\" is unregistered; asset not allocated."},
		{"null", "Asset type \"NO_TYPE\" is unregistered; asset not allocated."},
		// Names are taken exactly as written.
		{"{\"type\": \"Texture\"}", "Asset type \"Texture\" is unregistered; asset not allocated."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		LogCapture log;
		EXPECT_EQ(createAsset(parseJsonText(c.entry), nullptr), nullptr);
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{c.message}));
	}
}

TEST(AssetRegistry, CommonKeysTakeTheirDefaults) {
	ASSERT_TRUE(registerAssetType("probe", makeProbe));
	Asset* asset = createAsset(parseJsonText("{\"type\": \"probe\"}"), nullptr);
	ASSERT_NE(asset, nullptr);
	EXPECT_EQ(asset->id, "NO_ID");
	EXPECT_EQ(asset->type, "probe");
	EXPECT_EQ(asset->scenario, nullptr);
	EXPECT_FALSE(asset->loaded);
	delete asset;
}
