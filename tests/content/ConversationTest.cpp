// Conversations read from the catalogue: defaults, speakers and lines, options, triggers and
// conditions carrying the catalogue's path, and condition evaluation.

#include "ContentGLTest.h"
#include "ContentSupport.h"
#include "JsonText.h"
#include "LogCapture.h"

#include "content/AssetConversation.h"
#include "content/Condition.h"
#include "content/Conversation.h"
#include "content/Dialogue.h"
#include "content/Option.h"
#include "content/Scenario.h"
#include "core/Event.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using contenttest::catalogue;

namespace {

using Conversations = ContentGLTest;

// The conversation filed under "talk", from a catalogue of that one entry.
struct Read {
	// Owns the Scenario, so the conversation reached through it stays valid while the Read lives.
	std::unique_ptr<Scenario> scenario;
	// Stays null when the lookup or the cast fails.
	Conversation* conversation = nullptr;
};

// keys is appended straight after the id, so non-empty keys must start with a comma, as in ",
// \"options\": []". An empty string gives a conversation with only an id.
Read readConversation(ContentFolder& folder, const std::string& keys) {
	folder.write("talk.json", catalogue({"{\"type\": \"conversation\", \"id\": \"talk\"" + keys + "}"}));
	Read read;
	read.scenario = std::make_unique<Scenario>("talk.json");
	auto* asset = dynamic_cast<AssetConversation*>(read.scenario->findAsset("conversation", "talk"));
	// EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
	// value. Callers check conversation for null instead.
	EXPECT_NE(asset, nullptr);
	if (asset != nullptr) {
		read.conversation = asset->conversation;
	}
	return read;
}

} // namespace

// Each case reads its own catalogue and runs its lambda. The check on the scenario back-pointer
// runs first for every case.
TEST_F(Conversations, ReadFromJson) {
	struct Case {
		const char* name;
		std::string keys;
		std::function<void(const Conversation&)> check;
	};
	const std::vector<Case> cases = {
		{"only an id", "", [](const Conversation& c) {
			EXPECT_EQ(c.id, "talk");
			EXPECT_TRUE(c.dialogues.empty());
			EXPECT_TRUE(c.options.empty());
			EXPECT_EQ(c.currentDialogue, -1);
		}},
		{"dialogue defaults", ", \"dialogue\": [{}]", [](const Conversation& c) {
			ASSERT_EQ(c.dialogues.size(), 1u);
			EXPECT_EQ(c.dialogues[0]->speaker, "NO_SPEAKER_DEFINED");
			EXPECT_TRUE(c.dialogues[0]->text.empty());
			EXPECT_TRUE(c.dialogues[0]->triggers.empty());
			EXPECT_TRUE(c.dialogues[0]->conditions.empty());
			EXPECT_EQ(c.dialogues[0]->currentText, -1);
			EXPECT_EQ(c.dialogues[0]->scenario, c.scenario);
		}},
		{"speakers and lines in order",
			", \"dialogue\": [{\"speaker\": \"Ann\", \"text\": [\"Hi.\", \"Bye.\"]}, {\"speaker\": \"Bo\", \"text\": [\"Oh.\"]}]",
			[](const Conversation& c) {
				ASSERT_EQ(c.dialogues.size(), 2u);
				EXPECT_EQ(c.dialogues[0]->speaker, "Ann");
				EXPECT_EQ(c.dialogues[0]->text, (std::vector<std::string>{"Hi.", "Bye."}));
				EXPECT_EQ(c.dialogues[1]->speaker, "Bo");
				EXPECT_EQ(c.dialogues[1]->text, (std::vector<std::string>{"Oh."}));
			}},
		{"options in order with defaults",
			", \"options\": [{\"label\": \"Go on\", \"convoId\": \"next\"}, {}]", [](const Conversation& c) {
				ASSERT_EQ(c.options.size(), 2u);
				EXPECT_EQ(c.options[0]->label, "Go on");
				EXPECT_EQ(c.options[0]->convoId, "next");
				EXPECT_EQ(c.options[1]->label, "");
				EXPECT_EQ(c.options[1]->convoId, "END");
			}},
		{"a single string of text gives no lines", ", \"dialogue\": [{\"text\": \"Hi.\"}]", [](const Conversation& c) {
			ASSERT_EQ(c.dialogues.size(), 1u);
			EXPECT_TRUE(c.dialogues[0]->text.empty());
		}},
		{"triggers carry the catalogue's path",
			", \"dialogue\": [{\"triggers\": [{\"type\": \"wave\", \"args\": {\"who\": {\"type\": \"STRING\", \"value\": \"Ann\"}, "
			"\"scenario\": {\"type\": \"STRING\", \"value\": \"elsewhere\"}}}, {\"type\": \"nod\"}]}]",
			[](const Conversation& c) {
				ASSERT_EQ(c.dialogues.size(), 1u);
				const auto& triggers = c.dialogues[0]->triggers;
				ASSERT_EQ(triggers.size(), 2u);
				EXPECT_EQ(triggers[0]->tag, "wave");
				EXPECT_EQ(triggers[0]->stringData.at("who"), "Ann");
				EXPECT_EQ(triggers[0]->stringData.at("scenario"), "talk.json") << "the JSON's own value is replaced";
				// A trigger with no args still gets the "scenario" string.
				EXPECT_EQ(triggers[1]->tag, "nod");
				EXPECT_EQ(triggers[1]->stringData.at("scenario"), "talk.json");
			}},
		{"conditions carry the catalogue's path",
			", \"dialogue\": [{\"conditions\": [{\"type\": \"hasKey\", \"args\": {\"n\": {\"type\": \"INT\", \"value\": 2}}}]}]",
			[](const Conversation& c) {
				ASSERT_EQ(c.dialogues.size(), 1u);
				ASSERT_EQ(c.dialogues[0]->conditions.size(), 1u);
				const Condition* condition = c.dialogues[0]->conditions[0];
				EXPECT_EQ(condition->event->tag, "hasKey");
				EXPECT_EQ(condition->event->intData.at("n"), 2);
				EXPECT_EQ(condition->event->stringData.at("scenario"), "talk.json");
				EXPECT_EQ(condition->scenario, c.scenario);
			}},
	};
	// talk.json is rewritten and read again for each case.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Read read = readConversation(*folder, c.keys);
		ASSERT_NE(read.conversation, nullptr);
		EXPECT_EQ(read.conversation->scenario, read.scenario.get());
		c.check(*read.conversation);
	}
}

// evaluate looks up the condition's tag among the scenario's conditionImplementations. A missing
// map or tag gives false with an error, or throws when throwOnError is set.
TEST_F(Conversations, ConditionsRunTheCatalogueImplementationOrReportItsAbsence) {
	Read read = readConversation(*folder,
		", \"dialogue\": [{\"conditions\": [{\"type\": \"hasKey\"}, {\"type\": \"isNight\"}]}]");
	ASSERT_NE(read.conversation, nullptr);
	ASSERT_EQ(read.conversation->dialogues.size(), 1u);
	Condition* hasKey = read.conversation->dialogues[0]->conditions.at(0);
	Condition* isNight = read.conversation->dialogues[0]->conditions.at(1);

	{
		SCOPED_TRACE("no implementations at all");
		LogCapture log;
		// No map has been assigned to the scenario yet.
		EXPECT_FALSE(hasKey->evaluate());
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{"No condition implementation found for condition hasKey"}));
	}

	// Records every event handed to the implementation, so the test can check that it received the
	// condition's own event.
	std::vector<fern::Event*> seen;
	std::map<std::string, std::function<bool(fern::Event*)>> implementations{
		{"hasKey", [&seen](fern::Event* event) {
			seen.push_back(event);
			return true;
		}}};
	// The scenario keeps only a pointer to this local map, which must outlive the evaluations
	// below.
	read.scenario->conditionImplementations = &implementations;
	{
		SCOPED_TRACE("an implementation for one of them");
		LogCapture log;
		EXPECT_TRUE(hasKey->evaluate());
		EXPECT_EQ(seen, (std::vector<fern::Event*>{hasKey->event}));
		// isNight still has no entry in the map.
		EXPECT_FALSE(isNight->evaluate());
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{"No condition implementation found for condition isNight"}));
	}

	// With throwOnError set, the same missing implementation raises FernException instead of
	// returning false.
	throwOnError = true;
	EXPECT_THROW(isNight->evaluate(), FernException);
}

// With warnings raising, a conversation read partway lets go of what it had made: the sanitizer
// run reports the leak otherwise.
TEST(ConversationWarnings, ARaisingWarningPartwayFreesWhatWasRead) {
	// Each text fails partway, after some dialogues, triggers or options were already built.
	const char* const texts[] = {
		// An option of the wrong kind after a dialogue and an option were read.
		R"({"id": "talk", "dialogue": [{"speaker": "a", "triggers": [{"type": "t"}]}],
			"options": [{"label": "go"}, 5]})",
		// A condition of the wrong kind after a trigger of the second dialogue was read.
		R"({"id": "talk", "dialogue": [{"speaker": "a"}, {"triggers": [{"type": "t"}], "conditions": [5]}]})",
	};
	throwOnWarning = true;
	for (const char* text : texts) {
		SCOPED_TRACE(text);
		const Json::Value json = parseJsonText(text);
		// Built straight from parsed JSON, with a null scenario and no catalogue around it.
		EXPECT_THROW(Conversation(json, nullptr), FernException);
	}
	throwOnWarning = false;
}
