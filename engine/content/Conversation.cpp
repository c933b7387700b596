#include "content/Conversation.h"

#include "content/ContentJson.h"
#include "content/Dialogue.h"
#include "content/Option.h"
#include "core/Log.h"

namespace content {

std::vector<Json::Value> arrayElements(const Json::Value& object, const char* key, const std::string& where) {
	std::vector<Json::Value> elements;
	const Json::Value value = object.isObject() ? object.get(key, Json::Value()) : Json::Value();
	if (value.isNull()) {
		return elements;
	}
	if (!value.isArray()) {
		logWarning(where + " \"" + key + "\" skipped: it is " + describeKind(value) + ", not an array.");
		return elements;
	}
	for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
		elements.push_back(value[i]);
	}
	return elements;
}

} // namespace content

Conversation::Conversation(const Json::Value& json, Scenario* scenarioIn) : scenario(scenarioIn) {
	if (!json.isObject() && !json.isNull()) {
		logWarning(std::string("Conversation skipped: it is ") + content::describeKind(json) + ", not an object.");
	}
	if (!content::readText(json, "id", "NO_ID", id)) {
		id = "NO_ID";
		logWarning("Conversation \"id\" is not text: using NO_ID.");
	}
	for (const Json::Value& element : content::arrayElements(json, "dialogue", "Conversation")) {
		if (!element.isObject() && !element.isNull()) {
			logWarning(std::string("Dialogue skipped: it is ") + content::describeKind(element) + ", not an object.");
			continue;
		}
		dialogues.push_back(new Dialogue(element, scenario));
	}
	for (const Json::Value& element : content::arrayElements(json, "options", "Conversation")) {
		if (!element.isObject() && !element.isNull()) {
			logWarning(std::string("Option skipped: it is ") + content::describeKind(element) + ", not an object.");
			continue;
		}
		options.push_back(new Option(element));
	}
}

Conversation::~Conversation() {
	while (!dialogues.empty()) {
		delete dialogues.back();
		dialogues.pop_back();
	}
	while (!options.empty()) {
		delete options.back();
		options.pop_back();
	}
}
