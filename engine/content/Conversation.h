#pragma once

#include "content/NodeContent.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

class Dialogue;
class Option;
class Scenario;

// Lines of dialogue by speakers and the options that lead on, read from a "conversation" entry
// of the catalogue. Kept, not played: nothing here moves the cursors.
//
// JSON: {"id": text, "dialogue": [dialogue...], "options": [option...]}. Content JSON of the wrong
// kind never ends the program: an element of the wrong kind is skipped with a warning, a key of
// the wrong kind takes its default with a warning. A null element reads as an empty object.
class Conversation : public NodeContent {
public:
	// -1: none.
	int32_t currentDialogue = -1;
	// Not owned.
	Scenario* scenario;
	// Owned, in file order.
	std::vector<Option*> options;
	std::string id;
	// Owned, in file order.
	std::vector<Dialogue*> dialogues;

	Conversation(const Json::Value& json, Scenario* scenario);
	~Conversation() override;

private:
	void deleteParts();
};
