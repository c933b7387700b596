#include "LogCapture.h"
#include "PhraseGenerator.h"
#include "Phrases.h"
#include "ShuffleBag.h"
#include "TempDir.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <json/json.h>
#include <set>

namespace {

void loadText(PhraseGenerator& generator, const TempDir& dir, const std::string& json) {
	writeFileText(dir.file("phrases.json"), json);
	generator.load(dir.file("phrases.json"));
}

} // namespace

TEST(ShuffleBag, HandsOutEachEntryOncePerCycleLastPickedFirst) {
	// The order the rule gives for seed 7: refill picks by draw modulo the pool size, and the
	// last pick comes out first.
	seedRandom(7);
	std::vector<std::string> pool = {"a", "b", "c", "d"};
	std::vector<std::string> picks;
	while (!pool.empty()) {
		size_t i = static_cast<size_t>(randomInt()) % pool.size();
		picks.push_back(pool[i]);
		pool.erase(pool.begin() + static_cast<long>(i));
	}
	std::reverse(picks.begin(), picks.end());

	seedRandom(7);
	ShuffleBag<std::string> bag;
	bag.pool = {"a", "b", "c", "d"};
	std::vector<std::string> cycle;
	for (int i = 0; i < 4; ++i) {
		cycle.push_back(bag.pop());
	}
	EXPECT_EQ(cycle, picks);
	EXPECT_EQ(bag.shuffles, 1);
	EXPECT_EQ(bag.pool.size(), 4u);
	EXPECT_TRUE(bag.queue.empty());

	// The fifth pop starts a new shuffle, again over all four entries.
	std::set<std::string> second = {bag.pop()};
	EXPECT_EQ(bag.shuffles, 2);
	for (int i = 0; i < 3; ++i) {
		second.insert(bag.pop());
	}
	EXPECT_EQ(second, (std::set<std::string>{"a", "b", "c", "d"}));
	EXPECT_EQ(bag.pool.size() + bag.queue.size(), 4u);
}

TEST(PhraseGenerator, ExpandsNestedTagsLeftmostFirstEachWithItsOwnPop) {
	TempDir dir;
	seedRandom(3);
	PhraseGenerator generator;
	loadText(generator, dir, R"({
		// comments are allowed
		"phrase": ["*adj* car"],
		"adj": ["*colour* and *colour*"],
		"colour": ["red", "blue"],
		"count": [3, true]
	})");
	std::string result = generator.generate("*phrase*");
	EXPECT_TRUE(result == "red and blue car" || result == "blue and red car") << result;
	EXPECT_EQ(generator.bags["colour"].shuffles, 1);
	// Numbers and booleans become their text.
	std::set<std::string> counts = {generator.generate("*count*"), generator.generate("*count*")};
	EXPECT_EQ(counts, (std::set<std::string>{"3", "true"}));
}

TEST(PhraseGenerator, TemplatesFollowTheRegexFormatRules) {
	TempDir dir;
	LogCapture log;
	PhraseGenerator generator;
	loadText(generator, dir, R"({
		"dollar": ["a$$b"],
		"same": ["$&"],
		"wrapped": ["<$&>"],
		"quoted": ["[*same*]"]
	})");
	EXPECT_EQ(generator.generate("*dollar*"), "a$b");
	// "$&" puts the matched tag back: the round changes nothing, so expansion stops there.
	EXPECT_EQ(generator.generate("*same*"), "*same*");
	EXPECT_EQ(generator.generate("*quoted*"), "[*same*]");
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());

	// Each round wraps the tag once more: the bound ends it.
	std::string grown = generator.generate("*wrapped*");
	const size_t rounds = static_cast<size_t>(PhraseGenerator::MAX_ROUNDS);
	EXPECT_EQ(grown, std::string(rounds, '<') + "*wrapped*" + std::string(rounds, '>'));
	EXPECT_EQ(log.of(LogLevel::Warning).size(), 1u);
}

TEST(PhraseGenerator, EscapeTextsWithRegexCharactersAreTakenLiterally) {
	for (std::string escape : {"{{", "((", "1", "a+b", "$", "\\", ".", "[]"}) {
		SCOPED_TRACE(escape);
		TempDir dir;
		Json::Value root;
		root["escapeChar"] = escape;
		root["phrase"].append("go " + escape + "where" + escape + "!");
		root["where"].append("home");
		PhraseGenerator generator;
	loadText(generator, dir, Json::FastWriter().write(root));
		EXPECT_EQ(generator.escapeChar, escape);
		EXPECT_EQ(generator.generate(escape + "phrase" + escape), "go home!");
	}
}

TEST(PhraseGenerator, MissingOrEmptyListGivesEmptyTextWithAWarning) {
	TempDir dir;
	LogCapture log;
	PhraseGenerator generator;
	loadText(generator, dir, R"({"phrase": ["<*none*|*empty*>"], "empty": [], "text": "x"})");
	EXPECT_EQ(generator.generate("*phrase*"), "<|>");
	EXPECT_TRUE(log.has(LogLevel::Warning, "Phrase list \"none\" is missing or empty; the tag becomes \"\"."));
	EXPECT_TRUE(log.has(LogLevel::Warning, "Phrase list \"empty\" is missing or empty; the tag becomes \"\"."));
	// A member that is not a list makes an empty bag.
	EXPECT_EQ(generator.generate("*text*"), "");
}

TEST(PhraseGenerator, TextsThatCannotBeExpandedEnd) {
	TempDir dir;
	PhraseGenerator generator;
	loadText(generator, dir, R"({"self": ["*self*"], "a": ["b"]})");
	EXPECT_EQ(generator.generate("*self*"), "*self*");
	// An escape without a closing partner is left as it is.
	EXPECT_EQ(generator.generate("*a* and *open"), "b and *open");
	generator.escapeChar = "";
	EXPECT_EQ(generator.generate("*a*"), "*a*");
}

TEST(PhraseGenerator, MalformedFileIsAnErrorNamingItAndLoadsNothing) {
	const struct {
		std::string text;
		const char* reason;
	} cases[] = {
		{"{\"phrase\": [\"a\"", "* Line 1, Column 16\n  Missing ',' or ']' in array declaration"},
		{std::string(100000, '['), "Exceeded stackLimit in readValue()."},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.reason);
		TempDir dir;
		LogCapture log;
		PhraseGenerator generator;
		loadText(generator, dir, c.text);
		EXPECT_TRUE(generator.bags.empty());
		EXPECT_EQ(log.of(LogLevel::Error),
			(std::vector<std::string>{"JSON parse failed: \"" + dir.file("phrases.json") + "\": " + c.reason}));
	}
}

TEST(Phrases, ReadsTheGameFileAndWidensEachByte) {
	TempDir dir(true);
	std::filesystem::create_directory(dir.path() / "assets");
	writeFileText(dir.file("assets/phrases.json"),
		"{\"phrase\": [\"caf\xE9\"], \"firstLine\": [\"Welcome to the road\"]}");
	Phrases phrases;
	EXPECT_EQ(phrases.getFirstLine(), L"Welcome to the road");
	std::wstring phrase = phrases.getPhrase();
	ASSERT_EQ(phrase.size(), 4u);
	EXPECT_EQ(phrase.substr(0, 3), L"caf");
	EXPECT_EQ(static_cast<uint32_t>(phrase[3]), 0xFFE9u);
}

TEST(Phrases, AnotherEscapeLeavesTheGameTagsAsTheyAre) {
	TempDir dir(true);
	std::filesystem::create_directory(dir.path() / "assets");
	writeFileText(dir.file("assets/phrases.json"), R"({"escapeChar": "#", "phrase": ["never"]})");
	Phrases phrases;
	EXPECT_EQ(phrases.getPhrase(), L"*phrase*");
}
