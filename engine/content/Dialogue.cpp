/*
 * Builds a Dialogue from JSON: the speaker, its text lines, then owned trigger events and owned
 * Conditions, each list in file order. Triggers are stamped with the catalogue's path after they
 * are built, so the stamp overrides any "scenario" argument the JSON gave. deleteParts frees only
 * the two owned lists and serves both the destructor and the failure path.
 */
#include "content/Dialogue.h"

#include "content/Condition.h"
#include "content/ContentJson.h"
#include "content/Scenario.h"
#include "core/Event.h"

namespace {

bool isText(const Json::Value& element) {
	return element.isString();
}

bool isObject(const Json::Value& element) {
	return element.isObject();
}

} // namespace

Dialogue::Dialogue(const Json::Value& json, Scenario* scenarioIn) : scenario(scenarioIn) {
	speaker = content::textOrWarn(json, "speaker", "NO_SPEAKER_DEFINED", "Dialogue");
	// Outside the try: this step owns no pointers, so a throw here leaves nothing to free by hand.
	content::forEachElement(json, "text", "Dialogue", {isText, "Dialogue line", "text"},
		[this](const Json::Value& line) { text.push_back(line.asString()); });
	// A warning may raise partway through the elements, and a constructor that does not finish
	// runs no destructor.
	try {
		content::forEachElement(json, "triggers", "Dialogue", {isObject, "Dialogue trigger", "an event object"},
			[this](const Json::Value& element) {
				auto* trigger = new fern::Event(element);
				trigger->setStringData("scenario", scenario != nullptr ? scenario->path : "");
				triggers.push_back(trigger);
			});
		content::forEachElement(json, "conditions", "Dialogue", {isObject, "Dialogue condition", "an event object"},
			[this](const Json::Value& element) { conditions.push_back(new Condition(element, scenario)); });
	} catch (...) {
		deleteParts();
		throw;
	}
}

Dialogue::~Dialogue() {
	deleteParts();
}

void Dialogue::deleteParts() {
	while (!triggers.empty()) {
		delete triggers.back();
		triggers.pop_back();
	}
	while (!conditions.empty()) {
		delete conditions.back();
		conditions.pop_back();
	}
}
