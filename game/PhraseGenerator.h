#pragma once

#include "ShuffleBag.h"
#include "core/Node.h"

#include <map>
#include <string>

// A template grammar: a tag (a name between two escape texts) stands for one template drawn
// from the list of that name; `generate` expands until no tag is left.
class PhraseGenerator : public Node {
public:
	std::map<std::string, ShuffleBag<std::string>> bags;
	// Opens and closes a tag; may be longer than one character.
	std::string escapeChar = "*";

	// Upper bound of expansion rounds in one `generate`, so a grammar whose tags keep
	// producing tags still ends.
	static const int MAX_ROUNDS;

	PhraseGenerator() = default;
	~PhraseGenerator() override = default;

	// Appends the file's templates to the bags; loading two files adds up.
	void load(const std::string& path);
	std::string generate(std::string text);
};
