#pragma once

#include "content/NodeContent.h"

#include <json/value.h>

#include <string>

// A choice offered to the player: {"label": text (""), "convoId": text ("END")}.
class Option : public NodeContent {
public:
	std::string label;
	// The conversation that follows; "END" when none.
	std::string convoId;

	explicit Option(const Json::Value& json);
};
