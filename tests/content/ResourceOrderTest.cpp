// Load, unload and delete orders of the catalogue and the resource manager, seen through probe
// asset types and resources that write what happens to them into one journal.

#include "ContentGLTest.h"
#include "ContentSupport.h"

#include "content/Asset.h"
#include "content/AssetRegistry.h"
#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/NodeResource.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using contenttest::catalogue;

namespace {

// Shared by every probe asset and resource. setUpGL clears it before each test, and each test
// compares it with the exact sequence it expects.
std::vector<std::string> journal;

// Writes "<what> <label>" for every real load, unload and deletion of the node.
template <typename Base>
class Journaled : public Base {
public:
	using Base::Base;
	// Runs before the label member is destroyed, so the deletion is recorded under the node's real
	// label.
	~Journaled() override { journal.push_back("delete " + label); }
	// Only a load from the unloaded state is recorded, so a repeated load adds nothing to the
	// journal. The base load is called either way.
	void load() override {
		if (!this->loaded) {
			journal.push_back("load " + label);
		}
		NodeLoadable::load();
	}
	// Only an unload of a loaded node is recorded, so a repeated unload leaves the journal empty.
	void unload() override {
		if (this->loaded) {
			journal.push_back("unload " + label);
		}
		NodeLoadable::unload();
	}
	// Set by the constructors of the subclasses, and stays empty until then.
	std::string label;
};

// Labelled "<type>/<id>[#n]".
class ProbeAsset : public Journaled<Asset> {
public:
	// The Asset base reads type and id from the JSON. An integer "n" tells entries with the same
	// id apart: type probeA, id x and n 3 give "probeA/x#3". An absent or non-integer n adds
	// nothing.
	ProbeAsset(const Json::Value& json, Scenario* scenario) : Journaled<Asset>(json, scenario) {
		const Json::Value n = json.get("n", Json::Value());
		label = type + "/" + id + (n.isInt() ? "#" + std::to_string(n.asInt()) : "");
	}
};

class ProbeResource : public Journaled<NodeResource> {
public:
	explicit ProbeResource(std::string labelIn) : Journaled<NodeResource>(false) { label = std::move(labelIn); }
};

// The types are registered as probeB, then probeA, the reverse of the load order the tests expect,
// so that order cannot come from registration order.
class ResourceOrder : public ContentGLTest {
protected:
	void setUpGL() override {
		ContentGLTest::setUpGL();
		if (HasFatalFailure()) {
			return;
		}
		journal.clear();
		for (const char* type : {"probeB", "probeA"}) {
			// Every catalogue entry of either type becomes a ProbeAsset, so its loads, unloads and
			// deletion reach the journal.
			ASSERT_TRUE(registerAssetType(type, [](Json::Value json, Scenario* scenario) -> Asset* {
				return new ProbeAsset(json, scenario);
			}));
		}
	}
};

// Builds one catalogue entry. An n of zero leaves "n" out, so the label has no "#" suffix.
std::string entry(const std::string& type, const std::string& id, int n = 0) {
	return "{\"type\": \"" + type + "\", \"id\": \"" + id + "\"" + (n != 0 ? ", \"n\": " + std::to_string(n) : "") + "}";
}

} // namespace

TEST_F(ResourceOrder, CatalogueLoadsUnloadsAndDeletesByTypeThenId) {
	folder->write("scenario.json",
		catalogue({entry("probeB", "b"), entry("probeA", "z"), entry("probeB", "a"), entry("probeA", "Y")}));
	// Constructing the scenario reads the catalogue and creates the assets but does not load them.
	auto* scenario = new Scenario("scenario.json");
	EXPECT_TRUE(journal.empty()) << "nothing is loaded at construction";

	scenario->load();
	// Byte order: upper case before lower case.
	EXPECT_EQ(journal, (std::vector<std::string>{"load probeA/Y", "load probeA/z", "load probeB/a", "load probeB/b"}));
	journal.clear();
	scenario->load();
	EXPECT_TRUE(journal.empty());

	// Unload runs in the same type-then-id order as load, not in reverse.
	scenario->unload();
	EXPECT_EQ(journal,
		(std::vector<std::string>{"unload probeA/Y", "unload probeA/z", "unload probeB/a", "unload probeB/b"}));
	journal.clear();
	scenario->unload();
	EXPECT_TRUE(journal.empty());

	delete scenario;
	EXPECT_EQ(journal,
		(std::vector<std::string>{"delete probeA/Y", "delete probeA/z", "delete probeB/a", "delete probeB/b"}));
}

// Only the earlier entry with the same type and id is replaced, and it is deleted while the
// scenario is being constructed. The probeB entry with id x is a different type, so it stays.
TEST_F(ResourceOrder, ADuplicateIdReplacesAndDeletesTheEarlierAsset) {
	folder->write("scenario.json",
		catalogue({entry("probeA", "x", 1), entry("probeB", "x", 2), entry("probeA", "x", 3)}));
	Scenario scenario("scenario.json");
	EXPECT_EQ(journal, (std::vector<std::string>{"delete probeA/x#1"}));
	EXPECT_EQ(static_cast<ProbeAsset*>(scenario.assets["probeA"]["x"])->label, "probeA/x#3");
	journal.clear();
	scenario.load();
	EXPECT_EQ(journal, (std::vector<std::string>{"load probeA/x#3", "load probeB/x#2"}));
}

// ResourceManager loads its resources in list order and the DEFAULT assets after all of them. On
// unload it handles the DEFAULT assets first, then the resources in list order. destruct deletes
// the resources in reverse and leaves the DEFAULT assets alive.
TEST_F(ResourceOrder, ResourcesLoadBeforeTheDefaultAssetsAndUnloadAfterThem) {
	folder->write("scenario.json", catalogue({entry("probeA", "catalogue")}));
	ResourceManager::resources.push_back(new ProbeResource("first"));
	auto* scenario = new Scenario("scenario.json");
	ResourceManager::scenario = scenario;
	ResourceManager::resources.push_back(scenario);
	ResourceManager::resources.push_back(new ProbeResource("last"));
	// A probe among the DEFAULT assets, after the five real ones.
	ASSERT_EQ(defaultAssetList.size(), 5u);
	Json::Value probeDefault;
	probeDefault["type"] = "probeB";
	probeDefault["id"] = "DEFAULT";
	defaultAssetList.push_back(new ProbeAsset(probeDefault, scenario));

	// The scenario loads its own catalogue at its place in the list, between "first" and "last".
	ResourceManager::load();
	EXPECT_EQ(journal, (std::vector<std::string>{"load first", "load probeA/catalogue", "load last",
		"load probeB/DEFAULT"}));
	for (Asset* asset : defaultAssetList) {
		EXPECT_TRUE(asset->loaded) << asset->type;
	}
	journal.clear();
	ResourceManager::load();
	EXPECT_TRUE(journal.empty()) << "a second load does nothing";

	ResourceManager::unload();
	EXPECT_EQ(journal, (std::vector<std::string>{"unload probeB/DEFAULT", "unload first", "unload probeA/catalogue",
		"unload last"}));
	for (Asset* asset : defaultAssetList) {
		EXPECT_FALSE(asset->loaded) << asset->type;
	}

	journal.clear();
	// Deletion runs in reverse list order and clears ResourceManager::scenario. The DEFAULT probe
	// is not deleted here.
	ResourceManager::destruct();
	EXPECT_EQ(journal, (std::vector<std::string>{"delete last", "delete probeA/catalogue", "delete first"}));
	EXPECT_EQ(ResourceManager::scenario, nullptr);

	journal.clear();
	// The five real DEFAULT assets are not journaled, so only the probe shows, and the list ends
	// up empty.
	Scenario::destroyDefaultAssets();
	EXPECT_EQ(journal, (std::vector<std::string>{"delete probeB/DEFAULT"})) << "last first, with the real ones";
	EXPECT_TRUE(defaultAssetList.empty());
}
