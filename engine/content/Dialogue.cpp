#include "content/Dialogue.h"

#include "content/Condition.h"
#include "content/ContentJson.h"
#include "content/Conversation.h"
#include "content/Scenario.h"
#include "core/Event.h"
#include "core/Log.h"

Dialogue::Dialogue(const Json::Value& json, Scenario* scenarioIn) : scenario(scenarioIn) {
	if (!content::readText(json, "speaker", "NO_SPEAKER_DEFINED", speaker)) {
		speaker = "NO_SPEAKER_DEFINED";
		logWarning("Dialogue \"speaker\" is not text: using NO_SPEAKER_DEFINED.");
	}
	for (const Json::Value& line : content::arrayElements(json, "text", "Dialogue")) {
		if (!line.isString()) {
			logWarning(std::string("Dialogue line skipped: it is ") + content::describeKind(line) + ", not text.");
			continue;
		}
		text.push_back(line.asString());
	}
	for (const Json::Value& element : content::arrayElements(json, "triggers", "Dialogue")) {
		if (!element.isObject()) {
			logWarning(std::string("Dialogue trigger skipped: it is ") + content::describeKind(element)
				+ ", not an event object.");
			continue;
		}
		auto* trigger = new fern::Event(element);
		trigger->setStringData("scenario", scenario != nullptr ? scenario->path : "");
		triggers.push_back(trigger);
	}
	for (const Json::Value& element : content::arrayElements(json, "conditions", "Dialogue")) {
		if (!element.isObject()) {
			logWarning(std::string("Dialogue condition skipped: it is ") + content::describeKind(element)
				+ ", not an event object.");
			continue;
		}
		conditions.push_back(new Condition(element, scenario));
	}
}

Dialogue::~Dialogue() {
	while (!triggers.empty()) {
		delete triggers.back();
		triggers.pop_back();
	}
	while (!conditions.empty()) {
		delete conditions.back();
		conditions.pop_back();
	}
}
