// Event JSON, as conversations and conditions carry it.
#include "FuzzSupport.h"

#include "core/Event.h"

#include <json/json.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	Json::Value root;
	if (!parseFuzzJson(data, size, &root)) {
		return 0;
	}
	fern::Event event(root);
	return 0;
}
