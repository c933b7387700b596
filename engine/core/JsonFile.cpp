#include "core/JsonFile.h"

#include <json/reader.h>

namespace {

// The reader ends its messages with line ends; the log adds its own.
std::string withoutTrailingSpace(std::string text) {
	const size_t end = text.find_last_not_of(" \t\r\n");
	text.erase(end == std::string::npos ? 0 : end + 1);
	return text;
}

} // namespace

bool parseJson(const std::string& text, const std::string& path, Json::Value& root, std::string& problem) {
	Json::Reader reader;
	std::string reason;
	try {
		if (reader.parse(text, root)) {
			return true;
		}
		reason = reader.getFormattedErrorMessages();
	} catch (const Json::Exception& error) {
		reason = error.what();
	}
	root = Json::Value();
	problem = "JSON parse failed: \"" + path + "\": " + withoutTrailingSpace(reason);
	return false;
}
