#pragma once

#include "content/NodeContent.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

class Condition;
class Scenario;

namespace fern {
class Event;
}

// One speaker's lines, with the events it triggers and the conditions it depends on.
// JSON: {"speaker": text ("NO_SPEAKER_DEFINED"), "text": [text...], "triggers": [event...],
// "conditions": [event...]}. Every trigger carries the string argument "scenario" = the
// catalogue's path (empty without a catalogue), replacing one the JSON gave.
class Dialogue : public NodeContent {
public:
	std::string speaker;
	std::vector<std::string> text;
	// -1: none.
	int32_t currentText = -1;
	// Owned.
	std::vector<fern::Event*> triggers;
	// Owned.
	std::vector<Condition*> conditions;
	// Not owned.
	Scenario* scenario;

	Dialogue(const Json::Value& json, Scenario* scenario);
	~Dialogue() override;

private:
	void deleteParts();
};
