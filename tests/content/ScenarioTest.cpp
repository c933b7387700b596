// The catalogue: reading the file, filing entries, the DEFAULT assets and the typed lookups.

#include "ContentGLTest.h"
#include "ContentSupport.h"
#include "LogCapture.h"

#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/Event.h"
#include "core/Log.h"

#include <gtest/gtest.h>

using contenttest::catalogue;

namespace {

using Catalogue = ContentGLTest;

// Each entry uses the id "a", so the same id appears under several types. A texture src is
// resolved under "assets/textures/". The sound and font reach real files in a neighbouring folder,
// and the mesh gives no src.
const std::string TEXTURE_A = "{\"id\": \"a\", \"type\": \"texture\", \"src\": \"a.png\"}";
const std::string SOUND_A = "{\"id\": \"a\", \"type\": \"audio\", \"src\": \"../engine basics/SCENE.ogg\"}";
const std::string FONT_A = "{\"id\": \"a\", \"type\": \"font\", \"src\": \"../engine basics/OpenSans-Regular.ttf\"}";
const std::string MESH_A = "{\"id\": \"a\", \"type\": \"mesh\"}";

// Warnings and errors only: reading files also sends information messages.
std::vector<std::pair<LogLevel, std::string>> problems(const LogCapture& log) {
	// Keeps every message except Info, in the order it was logged.
	std::vector<std::pair<LogLevel, std::string>> result;
	for (const auto& message : log.messages) {
		if (message.first != LogLevel::Info) {
			result.push_back(message);
		}
	}
	return result;
}

} // namespace

// Assets are filed by type and then by id. An entry without an id is filed as NO_ID, and its
// texture src gets the "assets/textures/" prefix.
TEST_F(Catalogue, FilesEntriesByTypeAndIdWithTheirScenario) {
	folder->write("scenario.json", catalogue({TEXTURE_A, FONT_A, "{\"type\": \"texture\", \"src\": \"b.png\"}"}));
	Scenario scenario("scenario.json");
	EXPECT_EQ(scenario.path, "scenario.json");
	ASSERT_EQ(scenario.assets.size(), 2u);
	ASSERT_EQ(scenario.assets["texture"].size(), 2u);
	Asset* a = scenario.assets["texture"]["a"];
	ASSERT_NE(dynamic_cast<AssetTexture*>(a), nullptr);
	EXPECT_EQ(a->scenario, &scenario);
	// The same id under another type is another asset.
	ASSERT_NE(dynamic_cast<AssetFont*>(scenario.assets["font"]["a"]), nullptr);
	EXPECT_NE(scenario.assets["font"]["a"], a);
	// Without an id: NO_ID.
	EXPECT_EQ(dynamic_cast<AssetTexture*>(scenario.assets["texture"]["NO_ID"])->texture->src, "assets/textures/b.png");
	EXPECT_EQ(scenario.findAsset("texture", "a"), a);
	// The remaining checks describe a newly constructed scenario: nothing is loaded, nothing is
	// referenced and autoRelease is off.
	EXPECT_EQ(scenario.variables->tag, "__VARIABLES__");
	EXPECT_NE(scenario.eventManager, nullptr);
	EXPECT_EQ(scenario.conditionImplementations, nullptr);
	EXPECT_EQ(scenario.referenceCount, 0);
	EXPECT_FALSE(scenario.autoRelease);
	EXPECT_FALSE(scenario.loaded);
}

// The static lookups search ResourceManager::scenario, so the test installs the scenario there. A
// miss logs the catalogue warning and then the type warning, and returns the DEFAULT texture.
TEST_F(Catalogue, AbsentTextureLogsBothWarningsInOrderAndAnswersTheDefault) {
	folder->write("scenario.json", catalogue({TEXTURE_A}));
	auto* scenario = new Scenario("scenario.json");
	ResourceManager::scenario = scenario;
	ResourceManager::resources.push_back(scenario);

	// Created after the scenario is constructed, so it captures only what the lookups log.
	LogCapture log;
	EXPECT_EQ(Scenario::lookupTexture("a"), scenario->assets["texture"]["a"]);
	EXPECT_TRUE(problems(log).empty());
	EXPECT_EQ(Scenario::lookupTexture("zz"), Scenario::defaultTexture);
	ASSERT_NE(Scenario::defaultTexture, nullptr);
	EXPECT_EQ(problems(log), (std::vector<std::pair<LogLevel, std::string>>{
		{LogLevel::Warning, "No asset with the id \"zz\" found for type \"texture\"."},
		{LogLevel::Warning, "Texture \"zz\" not found."}}));
}

// Audio and font misses log warnings, but a mesh miss logs its second message as an Error. Each
// miss still returns the DEFAULT asset of its own type.
TEST_F(Catalogue, LookupMissesOfEachTypeAnswerTheirDefault) {
	folder->write("scenario.json", catalogue({TEXTURE_A, SOUND_A, FONT_A, MESH_A}));
	ResourceManager::scenario = new Scenario("scenario.json");
	ResourceManager::resources.push_back(ResourceManager::scenario);

	EXPECT_EQ(Scenario::lookupAudio("a"), ResourceManager::scenario->assets["audio"]["a"]);
	EXPECT_EQ(Scenario::lookupFont("a"), ResourceManager::scenario->assets["font"]["a"]);
	EXPECT_EQ(Scenario::lookupMesh("a"), ResourceManager::scenario->assets["mesh"]["a"]);

	LogCapture log;
	EXPECT_EQ(Scenario::lookupAudio("x"), Scenario::defaultAudio);
	EXPECT_EQ(Scenario::lookupFont("x"), Scenario::defaultFont);
	EXPECT_EQ(Scenario::lookupMesh("x"), Scenario::defaultMesh);
	EXPECT_EQ(problems(log), (std::vector<std::pair<LogLevel, std::string>>{
		{LogLevel::Warning, "No asset with the id \"x\" found for type \"audio\"."},
		{LogLevel::Warning, "Audio \"x\" not found."},
		{LogLevel::Warning, "No asset with the id \"x\" found for type \"font\"."},
		{LogLevel::Warning, "Font \"x\" not found."},
		{LogLevel::Warning, "No asset with the id \"x\" found for type \"mesh\"."},
		{LogLevel::Error, "Mesh \"x\" not found."}}));
	for (Asset* fallback : std::vector<Asset*>{Scenario::defaultAudio, Scenario::defaultFont, Scenario::defaultMesh}) {
		EXPECT_NE(fallback, nullptr);
	}
}

// When the catalogue has no entries of the type at all, the first warning names only the type, not
// the id.
TEST_F(Catalogue, WithoutTexturesTheFirstWarningNamesTheType) {
	folder->write("scenario.json", catalogue({FONT_A}));
	ResourceManager::scenario = new Scenario("scenario.json");
	ResourceManager::resources.push_back(ResourceManager::scenario);
	LogCapture log;
	EXPECT_EQ(Scenario::lookupTexture("a"), Scenario::defaultTexture) << "a font is not a texture";
	EXPECT_EQ(log.of(LogLevel::Warning),
		(std::vector<std::string>{"No asset of type \"texture\" found.", "Texture \"a\" not found."}));
}

// With throwOnError set, the mesh error becomes a FernException carrying the error text, so the
// call never returns.
TEST_F(Catalogue, AbsentMeshEndsTheProgramWithErrorsOn) {
	folder->write("scenario.json", catalogue({MESH_A}));
	ResourceManager::scenario = new Scenario("scenario.json");
	ResourceManager::resources.push_back(ResourceManager::scenario);
	throwOnError = true;
	try {
		Scenario::lookupMesh("wheel");
		ADD_FAILURE() << "a missing mesh did not end the program";
	} catch (const FernException& error) {
		EXPECT_STREQ(error.what(), "Mesh \"wheel\" not found.");
	}
	// A missing texture is only a warning: the DEFAULT answers.
	EXPECT_EQ(Scenario::lookupTexture("wheel"), Scenario::defaultTexture);
}

// Constructing any scenario, even from a missing file, makes the DEFAULT assets. With
// ResourceManager::scenario null, the catalogue warning is skipped and only the type warning is
// logged.
TEST_F(Catalogue, LookupWithoutACatalogueAnswersTheDefault) {
	Scenario scenario("missing.json");
	ASSERT_EQ(ResourceManager::scenario, nullptr);
	LogCapture log;
	EXPECT_EQ(Scenario::lookupTexture("a"), Scenario::defaultTexture);
	EXPECT_EQ(log.of(LogLevel::Warning), (std::vector<std::string>{"Texture \"a\" not found."}));
}

// Every case leaves the catalogue empty and logs no warnings. Only the broken files log errors.
// The 100000 '[' characters go past the parser's stack limit. A missing file logs the failed open,
// then a parse error for the empty text.
TEST_F(Catalogue, FileProblemsAreReportedAndLeaveTheCatalogueEmpty) {
	// Conversations and their events are read with the catalogue: its parse is theirs.
	const std::string DEEP_NESTING = "{\"assets\": [{\"type\": \"conversation\", \"dialogue\": " + std::string(100000, '[');
	struct Case {
		const char* name;
		const char* text;  // null: no file
		std::vector<std::string> errors;
	};
	const Case cases[] = {
		{"no assets key", "{\"title\": \"x\"}", {}},
		{"null assets", "{\"assets\": null}", {}},
		{"empty", "{\"assets\": []}", {}},
		{"null root", "null", {}},
		{"comments", "// the catalogue\n{\"assets\": [] /* none */}", {}},
		{"bad json", "{bad", {"JSON parse failed: \"scenario.json\": * Line 1, Column 2\n  Missing '}' or object member name"}},
		{"deep nesting", DEEP_NESTING.c_str(), {"JSON parse failed: \"scenario.json\": Exceeded stackLimit in readValue()."}},
		{"missing file", nullptr,
			{"File \"scenario.json\" could not be opened for reading.",
				"JSON parse failed: \"scenario.json\": * Line 1, Column 1\n  Syntax error: value, object or array expected."}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Removed first, so the missing-file case finds no file and each other case writes a fresh
		// one.
		std::filesystem::remove("scenario.json");
		if (c.text != nullptr) {
			folder->write("scenario.json", c.text);
		}
		LogCapture log;
		Scenario scenario("scenario.json");
		EXPECT_TRUE(scenario.assets.empty());
		EXPECT_TRUE(log.of(LogLevel::Warning).empty());
		EXPECT_EQ(log.of(LogLevel::Error), c.errors);
	}
}

// An entry without a type, like the null entry, is treated as NO_TYPE. Unregistered types are
// logged as errors and skipped, and later entries are still filed.
TEST_F(Catalogue, UnregisteredTypesAreSkippedAndLaterEntriesStillMade) {
	folder->write("scenario.json", catalogue({"{\"id\": \"x\"}", "{\"id\": \"y\", \"type\": \"sprite\"}", "null", TEXTURE_A}));
	LogCapture log;
	Scenario scenario("scenario.json");
	EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{
		"Asset type \"NO_TYPE\" is unregistered; asset not allocated.",
		"Asset type \"sprite\" is unregistered; asset not allocated.",
		"Asset type \"NO_TYPE\" is unregistered; asset not allocated."}));
	ASSERT_EQ(scenario.assets.size(), 1u);
	EXPECT_EQ(scenario.assets["texture"].count("a"), 1u);
}

// Only the first scenario constructed makes the five DEFAULT assets, in this order, and they point
// to that first scenario. Later scenarios reuse them, and they are neither loaded nor filed in any
// catalogue.
TEST_F(Catalogue, TheFirstScenarioMakesTheDefaultsOnceAndASecondMakesNone) {
	EXPECT_TRUE(defaultAssetList.empty());
	Scenario first("missing.json");
	ASSERT_EQ(defaultAssetList.size(), 5u);
	const std::vector<Asset*> made = defaultAssetList;
	EXPECT_EQ(made, (std::vector<Asset*>{Scenario::defaultTexture, Scenario::defaultTextureSampler,
		Scenario::defaultAudio, Scenario::defaultFont, Scenario::defaultMesh}));
	for (Asset* asset : made) {
		EXPECT_EQ(asset->id, "DEFAULT");
		EXPECT_EQ(asset->scenario, &first);
		EXPECT_FALSE(asset->loaded);
	}
	EXPECT_TRUE(first.assets.empty()) << "the DEFAULT assets are not filed in the catalogue";

	folder->write("scenario.json", catalogue({TEXTURE_A}));
	Scenario second("scenario.json");
	EXPECT_EQ(defaultAssetList, made);
	EXPECT_EQ(second.assets["texture"]["a"]->scenario, &second);
}

// destruct empties the resource list and clears ResourceManager::scenario. destroyDefaultAssets
// clears the list and each of the five static pointers.
TEST_F(Catalogue, StaticPointersAreForgottenWithWhatTheyPointAt) {
	folder->write("scenario.json", catalogue({TEXTURE_A}));
	ResourceManager::scenario = new Scenario("scenario.json");
	ResourceManager::resources.push_back(ResourceManager::scenario);
	ResourceManager::destruct();
	EXPECT_TRUE(ResourceManager::resources.empty());
	EXPECT_EQ(ResourceManager::scenario, nullptr);

	Scenario::destroyDefaultAssets();
	EXPECT_TRUE(defaultAssetList.empty());
	EXPECT_EQ(Scenario::defaultTexture, nullptr);
	EXPECT_EQ(Scenario::defaultTextureSampler, nullptr);
	EXPECT_EQ(Scenario::defaultAudio, nullptr);
	EXPECT_EQ(Scenario::defaultFont, nullptr);
	EXPECT_EQ(Scenario::defaultMesh, nullptr);
}
