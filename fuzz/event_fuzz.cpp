// Event JSON, as conversations and conditions carry it.
#include "FuzzSupport.h"

#include "core/Event.h"

#include <json/json.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	Json::Reader reader;
	Json::Value root;
	const std::string text(reinterpret_cast<const char*>(data), size);
	if (!reader.parse(text, root)) {
		return 0;
	}
	fern::Event event(root);
	return 0;
}
