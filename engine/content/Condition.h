#pragma once

#include "content/NodeContent.h"

#include <json/value.h>

class Scenario;

namespace fern {
class Event;
}

// A condition in event form: its tag names the condition, its arguments are the parameters, and
// the string argument "scenario" names the catalogue it came from.
class Condition : public NodeContent {
public:
	// Owned.
	fern::Event* event;
	// Not owned.
	Scenario* scenario;

	Condition(const Json::Value& json, Scenario* scenario);
	~Condition() override;

	// The catalogue's implementation registered under the tag, run on the event; without one an
	// error and false.
	virtual bool evaluate();
};
