#include "content/Option.h"

#include "content/ContentJson.h"
#include "core/Log.h"

Option::Option(const Json::Value& json) {
	if (!content::readText(json, "label", "", label)) {
		logWarning("Option \"label\" is not text: using an empty label.");
	}
	if (!content::readText(json, "convoId", "END", convoId)) {
		convoId = "END";
		logWarning("Option \"convoId\" is not text: using END.");
	}
}
