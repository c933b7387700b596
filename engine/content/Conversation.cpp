/*
 * Builds a conversation from JSON: its id, then one owned Dialogue per accepted "dialogue" element
 * and one owned Option per accepted "options" element, each list in file order. deleteParts frees
 * both lists from the back and is shared by the destructor and the constructor's failure path,
 * which rethrows after freeing.
 */
#include "content/Conversation.h"

#include "content/ContentJson.h"
#include "content/Dialogue.h"
#include "content/Option.h"
#include "core/Log.h"

namespace {

// A null element is accepted and passed on, where it reads as an object without keys.
bool objectOrNull(const Json::Value& element) {
	return element.isObject() || element.isNull();
}

} // namespace

Conversation::Conversation(const Json::Value& json, Scenario* scenarioIn) : scenario(scenarioIn) {
	if (!json.isObject() && !json.isNull()) {
		logWarning(std::string("Conversation skipped: it is ") + content::describeKind(json) + ", not an object.");
	}
	id = content::textOrWarn(json, "id", "NO_ID", "Conversation");
	// A warning may raise partway through the elements, and a constructor that does not finish
	// runs no destructor.
	try {
		content::forEachElement(json, "dialogue", "Conversation", {objectOrNull, "Dialogue", "an object"},
			[this](const Json::Value& element) { dialogues.push_back(new Dialogue(element, scenario)); });
		content::forEachElement(json, "options", "Conversation", {objectOrNull, "Option", "an object"},
			[this](const Json::Value& element) { options.push_back(new Option(element)); });
	} catch (...) {
		deleteParts();
		throw;
	}
}

Conversation::~Conversation() {
	deleteParts();
}

void Conversation::deleteParts() {
	while (!dialogues.empty()) {
		delete dialogues.back();
		dialogues.pop_back();
	}
	while (!options.empty()) {
		delete options.back();
		options.pop_back();
	}
}
