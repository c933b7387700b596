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
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

void loadText(PhraseGenerator& generator, const TempDir& dir, const std::string& json) {
	writeFileText(dir.file("phrases.json"), json);
	generator.load(dir.file("phrases.json"));
}

// The cycle the rule gives for a seed: refill picks by draw modulo the number of entries left
// and erases the pick, keeping the order of the rest; the last pick comes out first.
std::vector<std::string> ruleCycle(int32_t seed, std::vector<std::string> pool) {
	seedRandom(seed);
	std::vector<std::string> picks;
	while (!pool.empty()) {
		size_t i = static_cast<size_t>(randomInt()) % pool.size();
		picks.push_back(pool[i]);
		pool.erase(pool.begin() + static_cast<long>(i));
	}
	std::reverse(picks.begin(), picks.end());
	return picks;
}

// An entry that counts how often entries are copied or moved.
struct CountedEntry {
	static int copiesAndMoves;
	int value = 0;

	explicit CountedEntry(int v) : value(v) {}
	CountedEntry(const CountedEntry& other) : value(other.value) { ++copiesAndMoves; }
	CountedEntry(CountedEntry&& other) noexcept : value(other.value) { ++copiesAndMoves; }
	CountedEntry& operator=(const CountedEntry& other) {
		value = other.value;
		++copiesAndMoves;
		return *this;
	}
	CountedEntry& operator=(CountedEntry&& other) noexcept {
		value = other.value;
		++copiesAndMoves;
		return *this;
	}
};
int CountedEntry::copiesAndMoves = 0;

const std::string& lengthLimitWarningStart() {
	static const std::string start =
		"Phrase expansion stopped: the text would grow past " + std::to_string(PhraseGenerator::MAX_LENGTH) + " bytes: \"";
	return start;
}

} // namespace

TEST(ShuffleBag, HandsOutEachEntryOncePerCycleLastPickedFirst) {
	const std::vector<std::string> picks = ruleCycle(7, {"a", "b", "c", "d"});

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

TEST(ShuffleBag, CycleFollowsTheRuleAtEverySize) {
	// Sizes around the powers of two, where an order kept in a tree could go wrong.
	for (size_t size : {1u, 2u, 3u, 7u, 8u, 9u, 63u, 64u, 65u, 1000u}) {
		SCOPED_TRACE(size);
		std::vector<std::string> entries;
		for (size_t i = 0; i < size; ++i) {
			entries.push_back(std::to_string(i));
		}
		const std::vector<std::string> picks = ruleCycle(11, entries);
		seedRandom(11);
		ShuffleBag<std::string> bag;
		bag.pool = entries;
		std::vector<std::string> cycle;
		for (size_t i = 0; i < size; ++i) {
			cycle.push_back(bag.pop());
		}
		EXPECT_EQ(cycle, picks);
		EXPECT_EQ(bag.shuffles, 1);
	}
}

TEST(ShuffleBag, RefillMovesEachEntryOnce) {
	// Erasing each pick from a vector moves about a quarter of the square of the entries: a list
	// of 200,000 took half a minute to refill.
	const int size = 1000;
	ShuffleBag<CountedEntry> bag;
	for (int i = 0; i < size; ++i) {
		bag.pool.push_back(CountedEntry{i});
	}
	seedRandom(5);
	CountedEntry::copiesAndMoves = 0;
	bag.refill();
	EXPECT_LE(CountedEntry::copiesAndMoves, 2 * size);
	std::set<int> values;
	for (const CountedEntry& entry : bag.queue) {
		values.insert(entry.value);
	}
	EXPECT_EQ(values.size(), static_cast<size_t>(size));
	EXPECT_TRUE(bag.pool.empty());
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
	ASSERT_EQ(log.of(LogLevel::Warning).size(), 1u);
	EXPECT_EQ(log.of(LogLevel::Warning)[0], "Phrase expansion stopped after " + std::to_string(rounds) + " rounds: \"" +
		std::string(60, '<') + "...\"");
}

TEST(PhraseGenerator, FormatCodesAreThoseOfTheRegexLibrary) {
	// Each template replaces the tag in "L*t*R".
	const std::vector<std::pair<std::string, std::string>> cases = {
		{"a$$b", "La$bR"},
		{"$`", "LLR"},
		{"$'", "LRR"},
		{"($`|$')", "L(L|R)R"},
		// The match has no groups: "$1" and the like are nothing, two digits at the most are read.
		{"$1", "LR"},
		{"$01", "LR"},
		{"$123", "L3R"},
		// Group 0 is the tag itself, which then stops expansion as "$&" does.
		{"$0", "L*t*R"},
		{"$00", "L*t*R"},
		{"$", "L$R"},
		{"$x$", "L$x$R"},
	};
	for (const auto& [format, expected] : cases) {
		SCOPED_TRACE(format);
		PhraseGenerator generator;
		generator.bags["t"].pool = {format};
		EXPECT_EQ(generator.generate("L*t*R"), expected);
	}
}

TEST(PhraseGenerator, TagsAreFoundAsTheLazyPatternFindsThem) {
	struct Case {
		std::string escape;
		std::string text;
		std::string expected;
	};
	// Lists: "b" gives "B", "*a" gives "A", "ax" gives "AX", "K" gives "bZ", "X" gives "x".
	const std::vector<Case> cases = {
		// A line break ends a tag: the first escape stays unclosed.
		{"*", "*a\n*b*", "*a\nB"},
		{"*", "*a\r*b*", "*a\rB"},
		// The shortest run of one or more bytes: the name may begin with the escape.
		{"*", "**a*", "A"},
		// Escapes may overlap: "aa" opens at 0 and the next one after a byte is at 4.
		{"aa", "aaaxaa", "AX"},
		// A new escape that reaches over a line break into the inserted text closes an escape
		// left of it that was unclosed before ("a\nb" at 4 once "K" gives "bZ").
		{"a\nb", "a\nbXa\na\nbKa\nb", "xZ"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		PhraseGenerator generator;
		generator.escapeChar = c.escape;
		for (const auto& [name, entry] : std::map<std::string, std::string>{
				 {"b", "B"}, {"*a", "A"}, {"ax", "AX"}, {"K", "bZ"}, {"X", "x"}}) {
			generator.bags[name].pool = {entry};
		}
		EXPECT_EQ(generator.generate(c.text), c.expected);
	}
}

TEST(PhraseGenerator, ExpandsExactlyMaxRoundsTags) {
	LogCapture log;
	PhraseGenerator generator;
	generator.bags["e"].pool = {"."};
	const size_t rounds = static_cast<size_t>(PhraseGenerator::MAX_ROUNDS);
	std::string tags;
	for (size_t i = 0; i < rounds; ++i) {
		tags += "*e*";
	}
	EXPECT_EQ(generator.generate(tags), std::string(rounds, '.'));
	EXPECT_TRUE(log.messages.empty());

	// One tag more is left as it stands, with the warning.
	EXPECT_EQ(generator.generate(tags + "*e*"), std::string(rounds, '.') + "*e*");
	ASSERT_EQ(log.of(LogLevel::Warning).size(), 1u);
	EXPECT_EQ(log.of(LogLevel::Warning)[0],
		"Phrase expansion stopped after " + std::to_string(rounds) + " rounds: \"" + std::string(60, '.') + "...\"");
}

TEST(PhraseGenerator, GrowsToExactlyMaxLength) {
	LogCapture log;
	PhraseGenerator generator;
	const std::string grow = std::string(97, 'y') + "*a*";
	generator.bags["a"].pool = {grow};
	// Each round adds the template less its tag; the start makes the text end at the limit.
	const size_t step = grow.size() - 3;
	const size_t limit = PhraseGenerator::MAX_LENGTH;
	const std::string start = std::string((limit - 3) % step, '.') + "*a*";
	const std::string grown = generator.generate(start);
	EXPECT_EQ(grown.size(), limit);
	EXPECT_EQ(grown, std::string((limit - 3) % step, '.') + std::string((limit - 3) / step * step, 'y') + "*a*");
	ASSERT_EQ(log.of(LogLevel::Warning).size(), 1u);
	EXPECT_EQ(log.of(LogLevel::Warning)[0], lengthLimitWarningStart() + grown.substr(0, 60) + "...\"");

	// A text already longer than the limit may still shrink.
	generator.bags["b"].pool = {"ok"};
	EXPECT_EQ(generator.generate(std::string(limit, '.') + "*b*"), std::string(limit, '.') + "ok");
	EXPECT_EQ(log.of(LogLevel::Warning).size(), 1u);
}

TEST(PhraseGenerator, GrammarsThatGrowWithoutBoundEndSmall) {
	// Files of a few bytes each whose expansion grows every round: by a template, doubling, or
	// by the format codes that copy the text around the tag.
	for (const std::string json : {R"({"a": ["*a**a**a**a*"]})", R"({"a": ["$&$&$&$&"]})", R"({"a": ["$`*a*$'$'"]})",
			 R"({"a": ["[*b*]"], "b": ["($`)*a*"]})"}) {
		SCOPED_TRACE(json);
		TempDir dir;
		LogCapture log;
		PhraseGenerator generator;
		loadText(generator, dir, json);
		const std::string result = generator.generate("start *a* end");
		EXPECT_LE(result.size(), PhraseGenerator::MAX_LENGTH);
		ASSERT_EQ(log.of(LogLevel::Warning).size(), 1u);
		EXPECT_EQ(log.of(LogLevel::Warning)[0].rfind(lengthLimitWarningStart(), 0), 0u) << log.of(LogLevel::Warning)[0];
	}
}

TEST(PhraseGenerator, TagOfAHundredThousandBytesIsReadInOnePass) {
	LogCapture log;
	PhraseGenerator generator;
	const std::string name(100000, 'k');
	generator.bags[name].pool = {"found"};
	EXPECT_EQ(generator.generate("<*" + name + "*>"), "<found>");
	// Unclosed, it stays; missing, the warning quotes the start of its name.
	EXPECT_EQ(generator.generate("*" + name), "*" + name);
	EXPECT_EQ(generator.generate("*" + name + "x*"), "");
	EXPECT_TRUE(log.has(LogLevel::Warning, "Phrase list \"" + std::string(60, 'k') + "...\" is missing or empty; the tag becomes \"\"."));
}

TEST(PhraseGenerator, TemplatesLongerThanMaxLengthAreSkippedOnLoad) {
	TempDir dir;
	LogCapture log;
	PhraseGenerator generator;
	const std::string longest(PhraseGenerator::MAX_LENGTH, 'x');
	loadText(generator, dir, "{\"phrase\": [\"" + longest + "\", \"*" + std::string(100000, 'k') + "*\"]}");
	ASSERT_EQ(generator.bags["phrase"].pool.size(), 1u);
	EXPECT_EQ(generator.generate("*phrase*"), longest);
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{"Phrase list \"phrase\" holds an entry longer than " +
		std::to_string(PhraseGenerator::MAX_LENGTH) + " bytes; skipped."});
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
