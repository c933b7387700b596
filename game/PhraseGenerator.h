#pragma once

#include "ShuffleBag.h"
#include "core/Node.h"

#include <cstddef>
#include <map>
#include <string>

// A template grammar: a tag (a name between two escape texts) stands for one template drawn
// from the list of that name; `generate` expands until no tag is left.
class PhraseGenerator : public Node {
public:
	std::map<std::string, ShuffleBag<std::string>> bags;
	// Opens and closes a tag; may be longer than one character.
	std::string escapeChar = "*";

	// Whatever the phrase file holds, one `generate` ends soon and small: it expands at most
	// MAX_ROUNDS tags, and no round may leave the text longer than MAX_LENGTH bytes unless it
	// shortens it. A limit that cuts expansion short is a warning; the text is returned as it
	// stands. Templates longer than MAX_LENGTH are skipped on load. Tag names have no limit of
	// their own: the text bounds them, and they are found in one pass without recursion.
	static const int MAX_ROUNDS;
	static const std::size_t MAX_LENGTH;

	PhraseGenerator() = default;
	~PhraseGenerator() override = default;

	// Appends the file's templates to the bags; loading two files adds up.
	void load(const std::string& path);
	std::string generate(std::string text);

private:
	// The next template of the tag `key`: "" (with a warning) when its list is missing or empty.
	std::string draw(const std::string& key);
};
