/*
 * Wraps a condition's JSON in an owned event stamped with its catalogue's path, and evaluates it
 * by handing that event to the function the catalogue registered under the event's tag.
 */
#include "content/Condition.h"

#include "content/Scenario.h"
#include "core/Event.h"
#include "core/Log.h"

Condition::Condition(const Json::Value& json, Scenario* scenarioIn)
	: event(new fern::Event(json)), scenario(scenarioIn) {
	event->setStringData("scenario", scenario != nullptr ? scenario->path : "");
}

Condition::~Condition() {
	delete event;
	event = nullptr;
}

bool Condition::evaluate() {
	if (scenario != nullptr && scenario->conditionImplementations != nullptr) {
		auto found = scenario->conditionImplementations->find(event->tag);
		// An entry that holds an empty function counts as missing.
		if (found != scenario->conditionImplementations->end() && found->second) {
			return found->second(event);
		}
	}
	logError("No condition implementation found for condition " + event->tag);
	return false;
}
