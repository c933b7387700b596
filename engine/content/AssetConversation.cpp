/*
 * Wraps a Conversation built from the entry's own JSON. The asset deletes it with itself; load and
 * unload only flip the loaded flag.
 */
#include "content/AssetConversation.h"

#include "content/Conversation.h"

AssetConversation::AssetConversation(const Json::Value& json, Scenario* scenarioIn)
	: Asset(json, scenarioIn), conversation(new Conversation(json, scenarioIn)) {}

AssetConversation::~AssetConversation() {
	delete conversation;
	conversation = nullptr;
}

Asset* AssetConversation::create(Json::Value json, Scenario* scenario) {
	return new AssetConversation(json, scenario);
}

void AssetConversation::load() {
	NodeLoadable::load();
}

void AssetConversation::unload() {
	NodeLoadable::unload();
}
