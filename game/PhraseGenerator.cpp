#include "PhraseGenerator.h"

#include "core/FileUtils.h"
#include "core/JsonFile.h"
#include "core/Log.h"

#include <json/json.h>

// GCC 12 reports maybe-uninitialized members inside libstdc++'s own regex compiler when the
// sanitizers are on: a false alarm in the library, not in this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

const int PhraseGenerator::MAX_ROUNDS = 1000;

namespace {

// The text as a regular expression that matches exactly itself: escapes such as "{{", "((",
// "1" or "a+b" would otherwise throw or never match.
std::string quoteForRegex(const std::string& text) {
	static const std::string special = "\\^$.|?*+()[]{}";
	std::string quoted;
	for (char c : text) {
		if (special.find(c) != std::string::npos) {
			quoted += '\\';
		}
		quoted += c;
	}
	return quoted;
}

} // namespace

void PhraseGenerator::load(const std::string& path) {
	Json::Value root;
	std::string problem;
	if (!parseJson(readWholeFile(path), path, root, problem)) {
		logError(problem);
		return;
	}
	if (root.isNull()) {
		return;
	}
	if (!root.isObject()) {
		logWarning("Phrase file \"" + path + "\" does not hold an object; nothing loaded.");
		return;
	}
	for (const std::string& name : root.getMemberNames()) {
		const Json::Value& member = root[name];
		if (name == "escapeChar") {
			escapeChar = member.isConvertibleTo(Json::stringValue) ? member.asString() : escapeChar;
			continue;
		}
		ShuffleBag<std::string>& bag = bags[name];
		if (!member.isArray()) {
			continue;
		}
		for (Json::ArrayIndex i = 0; i < member.size(); ++i) {
			if (member[i].isConvertibleTo(Json::stringValue)) {
				bag.pool.push_back(member[i].asString());
			} else {
				logWarning("Phrase list \"" + name + "\" holds an entry that is not text; skipped.");
			}
		}
	}
}

std::string PhraseGenerator::generate(std::string text) {
	if (escapeChar.empty()) {
		logWarning("Phrase escape is empty; the text is returned unchanged.");
		return text;
	}
	const std::string escape = quoteForRegex(escapeChar);
	const std::regex tagPattern(escape + "(.+?)" + escape);
	for (int round = 0; text.find(escapeChar) != std::string::npos; ++round) {
		if (round == MAX_ROUNDS) {
			logWarning("Phrase expansion stopped after " + std::to_string(MAX_ROUNDS) + " rounds: \"" + text + "\"");
			break;
		}
		std::smatch match;
		if (!std::regex_search(text, match, tagPattern)) {
			// An escape without a closing partner: nothing more can be expanded.
			break;
		}
		const std::string key = match[1].str();
		std::string replacement;
		ShuffleBag<std::string>& bag = bags[key];
		if (bag.empty()) {
			logWarning("Phrase list \"" + key + "\" is missing or empty; the tag becomes \"\".");
		} else {
			replacement = bag.pop();
		}
		// Default format rules: "$&" and the like in a template are format codes.
		std::string next = std::regex_replace(text, std::regex(escape + quoteForRegex(key) + escape), replacement,
			std::regex_constants::format_first_only);
		if (next == text) {
			// A template that reproduces its own tag would never end.
			break;
		}
		text = next;
	}
	return text;
}
