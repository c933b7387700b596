// Conversations: dialogues, options and their trigger and condition events.
#include "FuzzSupport.h"

#include "content/Conversation.h"

#include <json/json.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	Json::Value root;
	if (!parseFuzzJson(data, size, &root)) {
		return 0;
	}
	Conversation conversation(root, nullptr);
	return 0;
}
