#pragma once

#include "content/Asset.h"

class Conversation;

// "conversation": the entry itself is the conversation's JSON; it has no source file.
class AssetConversation : public Asset {
public:
	// Owned.
	Conversation* conversation = nullptr;

	AssetConversation(const Json::Value& json, Scenario* scenario);
	~AssetConversation() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	// A conversation holds no GPU or audio objects: only the flag changes.
	void load() override;
	void unload() override;
};
