/*
 * Reads label and convoId, taking the default after a warning on non-text.
 */
#include "content/Option.h"

#include "content/ContentJson.h"

Option::Option(const Json::Value& json)
	: label(content::textOrWarn(json, "label", "", "Option", "an empty label")),
	  convoId(content::textOrWarn(json, "convoId", "END", "Option")) {}
