// Content JSON of the wrong kind: each input gives its message and the program goes on; entries
// that cannot be read are skipped, and the good entry after them is still filed.

#include "ContentGLTest.h"
#include "ContentSupport.h"
#include "LogCapture.h"

#include "content/AssetConversation.h"
#include "content/AssetTextureSampler.h"
#include "content/Conversation.h"
#include "content/Dialogue.h"
#include "content/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using contenttest::catalogue;

namespace {

using BadKinds = ContentGLTest;

// A well-formed texture entry placed after each bad entry. Finding it filed under "texture" as
// "good" shows that reading went on past the skipped entry.
const std::string GOOD = "{\"type\": \"texture\", \"id\": \"good\", \"src\": \"good.png\"}";

// The caller's keys go after the id, and the comma between them is already supplied, so keys must
// be a complete fragment with no leading comma. For example, "\"options\": []" gives {"type":
// "conversation", "id": "talk", "options": []}.
std::string conversationWith(const std::string& keys) {
	return "{\"type\": \"conversation\", \"id\": \"talk\", " + keys + "}";
}

} // namespace

// Each case writes a whole catalogue whose root, or whose "assets" value, is not of the kind the
// reader needs. The scenario must end with no assets, exactly one error and no warning.
TEST_F(BadKinds, CatalogueRootsAndAssetListsOfTheWrongKindAreErrors) {
	struct Case {
		const char* text;
		const char* error;
	};
	// The first three roots are not objects and are reported as a JSON parse failure. The last two
	// have an object root whose "assets" is not an array.
	const Case cases[] = {
		{"[{\"type\": \"texture\"}]", "JSON parse failed: the root of \"scenario.json\" is an array, not an object"},
		{"\"assets\"", "JSON parse failed: the root of \"scenario.json\" is a string, not an object"},
		{"7", "JSON parse failed: the root of \"scenario.json\" is a number, not an object"},
		{"{\"assets\": {\"a\": {\"type\": \"texture\"}}}",
			"Catalogue \"scenario.json\": \"assets\" is an object, not an array; no assets read."},
		{"{\"assets\": \"textures\"}", "Catalogue \"scenario.json\": \"assets\" is a string, not an array; no assets read."},
	};
	for (const Case& c : cases) {
		// All cases share one loop, so the trace labels any failure with the case's text.
		SCOPED_TRACE(c.text);
		// The same file name is overwritten every round, and each expected message quotes this
		// path.
		folder->write("scenario.json", c.text);
		// A new capture for each case, so the expectations below see only this round's messages.
		LogCapture log;
		Scenario scenario("scenario.json");
		EXPECT_TRUE(scenario.assets.empty());
		// The whole list is compared, so an extra error or a repeated message also fails the case.
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{c.error}));
		EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	}
}

// Each bad entry comes first in a two-entry catalogue, followed by GOOD. The bad entry is dropped
// with one error, and GOOD is still filed.
TEST_F(BadKinds, UnreadableEntriesAreSkippedWithAnError) {
	struct Case {
		std::string entry;
		const char* error;
	};
	// The cases cover entries that are not objects, and objects with a field of the wrong JSON
	// kind for their asset type. "src" is checked for texture, textureSampler and mesh entries.
	const Case cases[] = {
		{"\"a.png\"", "Asset entry skipped: it is a string, not an object."},
		{"5", "Asset entry skipped: it is a number, not an object."},
		{"[{\"type\": \"texture\"}]", "Asset entry skipped: it is an array, not an object."},
		{"{\"type\": 5}", "Asset entry skipped: \"type\" is not text."},
		{"{\"type\": \"texture\", \"id\": 5}", "Asset entry skipped: \"id\" is not text."},
		{"{\"type\": \"texture\", \"src\": {\"file\": \"a.png\"}}", "Asset entry skipped: \"src\" is not text."},
		{"{\"type\": \"texture\", \"src\": 3}", "Asset entry skipped: \"src\" is not text."},
		{"{\"type\": \"texture\", \"nineSliced\": \"yes\"}", "Asset entry skipped: \"nineSliced\" is not a boolean."},
		{"{\"type\": \"texture\", \"generateMipmaps\": 1}", "Asset entry skipped: \"generateMipmaps\" is not a boolean."},
		{"{\"type\": \"textureSampler\", \"src\": [\"a.def\"]}", "Asset entry skipped: \"src\" is not text."},
		{"{\"type\": \"audio\", \"stream\": \"yes\"}", "Asset entry skipped: \"stream\" is not a boolean."},
		{"{\"type\": \"audio\", \"positional\": {}}", "Asset entry skipped: \"positional\" is not a boolean."},
		{"{\"type\": \"audio\", \"category\": 3}", "Asset entry skipped: \"category\" is not text."},
		{"{\"type\": \"font\", \"size\": {\"px\": 12}}", "Asset entry skipped: \"size\" is not text or a number."},
		{"{\"type\": \"font\", \"antiAliased\": \"on\"}", "Asset entry skipped: \"antiAliased\" is not a boolean."},
		{"{\"type\": \"mesh\", \"src\": true}", "Asset entry skipped: \"src\" is not text."},
		{"{\"type\": \"conversation\", \"id\": [\"talk\"]}", "Asset entry skipped: \"id\" is not text."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		// catalogue builds {"assets": [bad, good]}, so the bad entry is read before the good one.
		folder->write("scenario.json", catalogue({c.entry, GOOD}));
		LogCapture log;
		Scenario scenario("scenario.json");
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{c.error}));
		EXPECT_TRUE(log.of(LogLevel::Warning).empty()) << "nothing of the skipped entry was built or reported";
		// One type key in all means the skipped entry left no bucket for its own type, such as
		// "audio". ASSERT stops the case before the lookups below.
		ASSERT_EQ(scenario.assets.size(), 1u);
		// Exactly one texture, and it is "good", so a bad texture entry was not filed next to it.
		EXPECT_EQ(scenario.assets["texture"].size(), 1u);
		EXPECT_EQ(scenario.assets["texture"].count("good"), 1u);
	}
}

// Parts of the wrong kind inside a conversation give a warning, not an error. The conversation and
// the texture after it are both kept. dialogues and options are the counts expected to survive.
TEST_F(BadKinds, ConversationPartsOfTheWrongKindAreSkippedWithAWarning) {
	struct Case {
		std::string keys;
		const char* warning;
		size_t dialogues;
		size_t options;
	};
	// Whole "dialogue" or "options" values that are not arrays read nothing (0, 0). A single bad
	// element is skipped while its sibling stays (a count of 1). A bad field inside a dialogue or
	// option keeps the element, either without the bad item or with a fallback such as
	// NO_SPEAKER_DEFINED, an empty label or END.
	const Case cases[] = {
		{"\"dialogue\": {\"0\": {\"speaker\": \"Ann\"}}", "Conversation \"dialogue\" skipped: it is an object, not an array.", 0, 0},
		{"\"options\": \"none\"", "Conversation \"options\" skipped: it is a string, not an array.", 0, 0},
		{"\"dialogue\": [\"Hi.\", {\"speaker\": \"Ann\"}]", "Dialogue skipped: it is a string, not an object.", 1, 0},
		{"\"options\": [5, {}]", "Option skipped: it is a number, not an object.", 0, 1},
		{"\"dialogue\": [{\"text\": [{\"line\": \"Hi.\"}, \"Bye.\"]}]", "Dialogue line skipped: it is an object, not text.", 1, 0},
		{"\"dialogue\": [{\"text\": [7]}]", "Dialogue line skipped: it is a number, not text.", 1, 0},
		{"\"dialogue\": [{\"text\": {\"a\": \"Hi.\"}}]", "Dialogue \"text\" skipped: it is an object, not an array.", 1, 0},
		{"\"dialogue\": [{\"triggers\": [3]}]", "Dialogue trigger skipped: it is a number, not an event object.", 1, 0},
		{"\"dialogue\": [{\"conditions\": [\"hasKey\"]}]", "Dialogue condition skipped: it is a string, not an event object.", 1, 0},
		{"\"dialogue\": [{\"speaker\": 5}]", "Dialogue \"speaker\" is not text: using NO_SPEAKER_DEFINED.", 1, 0},
		{"\"options\": [{\"label\": []}]", "Option \"label\" is not text: using an empty label.", 0, 1},
		{"\"options\": [{\"convoId\": 2}]", "Option \"convoId\" is not text: using END.", 0, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.keys);
		folder->write("scenario.json", catalogue({conversationWith(c.keys), GOOD}));
		LogCapture log;
		Scenario scenario("scenario.json");
		EXPECT_EQ(log.of(LogLevel::Warning), (std::vector<std::string>{c.warning}));
		EXPECT_TRUE(log.of(LogLevel::Error).empty());
		// findAsset returns a base pointer. The cast gives null if the filed asset is not a
		// conversation, and the ASSERT below catches that.
		auto* asset = dynamic_cast<AssetConversation*>(scenario.findAsset("conversation", "talk"));
		ASSERT_NE(asset, nullptr) << "the conversation is kept";
		EXPECT_EQ(asset->conversation->dialogues.size(), c.dialogues);
		EXPECT_EQ(asset->conversation->options.size(), c.options);
		// In every case, at most one text line survives (only "Bye." in the mixed list), and no
		// bad trigger or condition was added.
		for (const Dialogue* dialogue : asset->conversation->dialogues) {
			EXPECT_LE(dialogue->text.size(), 1u);
			EXPECT_TRUE(dialogue->triggers.empty());
			EXPECT_TRUE(dialogue->conditions.empty());
		}
		EXPECT_EQ(scenario.assets["texture"].count("good"), 1u);
	}
}

// The sampler entry itself is well formed, but the .def file it names is not. The asset stays
// filed with a null sampler and one warning.
TEST_F(BadKinds, SamplerDefinitionsOfTheWrongKindWarnAndBuildNoSampler) {
	struct Case {
		const char* definition;
		const char* reason;
	};
	// 1e300 is a valid JSON number but is larger than a float can hold, so it fails the same
	// float-range check as a string does.
	const Case cases[] = {
		{"[0, 0, 16, 16]", "the definition is an array, not an object"},
		{"{\"w\": \"wide\"}", "\"w\" is not a number in float range"},
		{"{\"u\": 1e300}", "\"u\" is not a number in float range"},
		{"{\"t\": 5}", "\"t\" is not text"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.definition);
		// The entry's src "s.def" is looked up under assets/textures/, as the path in the warning
		// shows.
		folder->write("assets/textures/s.def", c.definition);
		folder->write("scenario.json", catalogue({"{\"type\": \"textureSampler\", \"id\": \"s\", \"src\": \"s.def\"}"}));
		LogCapture log;
		Scenario scenario("scenario.json");
		EXPECT_EQ(log.of(LogLevel::Warning),
			(std::vector<std::string>{std::string("Texture sampler definition \"assets/textures/s.def\" could not be read: ") + c.reason}));
		auto* asset = dynamic_cast<AssetTextureSampler*>(scenario.findAsset("textureSampler", "s"));
		ASSERT_NE(asset, nullptr);
		EXPECT_EQ(asset->sampler, nullptr);
	}
}
