#include "PhraseGenerator.h"

#include "core/FileUtils.h"
#include "core/JsonFile.h"
#include "core/Log.h"

#include <json/json.h>

#include <algorithm>
#include <vector>

const int PhraseGenerator::MAX_ROUNDS = 1000;
// Some forty times the longest phrase the game's own file makes: a ticker line, not a book.
const std::size_t PhraseGenerator::MAX_LENGTH = 4096;

namespace {

constexpr std::size_t NONE = std::string::npos;

// A message quotes at most this much of a text or a tag name.
std::string excerpt(const std::string& text) {
	const std::size_t most = 60;
	return text.size() <= most ? text : text.substr(0, most) + "...";
}

bool isLineBreak(char c) {
	return c == '\n' || c == '\r';
}

bool isDigit(char c) {
	return c >= '0' && c <= '9';
}

// Finds the escape's occurrences from left to right, overlapping ones too, reading each byte of
// the text once (Knuth-Morris-Pratt): an escape such as "aab" over a run of "a" costs no more.
class EscapeScanner {
public:
	explicit EscapeScanner(const std::string& escapeText) : escape(escapeText), border(escapeText.size(), 0) {
		for (std::size_t i = 1, k = 0; i < escape.size(); ++i) {
			while (k > 0 && escape[i] != escape[k]) {
				k = border[k - 1];
			}
			if (escape[i] == escape[k]) {
				++k;
			}
			border[i] = k;
		}
	}

	std::size_t length() const { return escape.size(); }

	void restart(const std::string& newText, std::size_t from) {
		text = &newText;
		position = from;
		matched = 0;
	}

	// Where the next occurrence starts; NONE at the end of the text.
	std::size_t next() {
		const std::size_t size = escape.size();
		if (matched == size) {
			matched = border[size - 1];
		}
		while (position < text->size()) {
			const char c = (*text)[position++];
			while (matched > 0 && c != escape[matched]) {
				matched = border[matched - 1];
			}
			if (c == escape[matched] && ++matched == size) {
				return position - size;
			}
		}
		return NONE;
	}

private:
	const std::string& escape;
	// border[i]: the length of the longest proper prefix of escape[0..i] that also ends it.
	std::vector<std::size_t> border;
	const std::string* text = nullptr;
	std::size_t position = 0;
	std::size_t matched = 0;
};

// A tag as the regular expression escape "(.+?)" escape finds it: an escape, then the shortest
// run of one or more bytes without a line break ('\n', '\r') that another escape closes.
struct Tag {
	std::size_t start = NONE;
	std::size_t keyStart = 0;
	std::size_t keyEnd = 0;
};

// The leftmost tag starting at or after `from`. Each escape is tried as the opening one, with the
// first escape at least one byte after it as the closing one; the escapes found and the search
// for line breaks only move forward, so the text is read once.
Tag findTag(EscapeScanner& scanner, const std::string& text, std::size_t from) {
	scanner.restart(text, from);
	std::vector<std::size_t> found;
	auto occurrence = [&](std::size_t index) {
		while (found.size() <= index) {
			const std::size_t next = scanner.next();
			if (next == NONE) {
				return NONE;
			}
			found.push_back(next);
		}
		return found[index];
	};
	std::size_t close = 0;
	std::size_t lineBreak = NONE;
	for (std::size_t open = 0; occurrence(open) != NONE; ++open) {
		const std::size_t keyStart = found[open] + scanner.length();
		close = std::max(close, open + 1);
		for (; occurrence(close) <= keyStart; ++close) {
		}
		if (occurrence(close) == NONE) {
			// No later escape can be closed either.
			return Tag{};
		}
		if (lineBreak == NONE || lineBreak < keyStart) {
			lineBreak = keyStart;
			while (lineBreak < text.size() && !isLineBreak(text[lineBreak])) {
				++lineBreak;
			}
		}
		if (found[close] <= lineBreak) {
			return Tag{found[open], keyStart, found[close]};
		}
	}
	return Tag{};
}

// Where the search for the next tag may begin after the tag at `start` was replaced. Before the
// replacement no tag opened left of `start`; what kept each of those escapes unclosed (a line
// break, or no escape at all before `start`) still does, except for an escape opening less than
// two escape lengths before `start`, or any on the line when a line break lies closer to `start`
// than one escape length (an escape reaching into the new text may then close it).
std::size_t resumePoint(const std::string& text, std::size_t start, std::size_t escapeLength) {
	for (std::size_t i = start - std::min(start, escapeLength - 1); i < start; ++i) {
		if (isLineBreak(text[i])) {
			return 0;
		}
	}
	const std::size_t reach = 2 * escapeLength - 1;
	return start > reach ? start - reach : 0;
}

// A run of bytes of a replacement, in the template or in the text.
struct Piece {
	const char* data;
	std::size_t size;
};

// The template under the regular-expression library's default (ECMAScript) format rules, the
// tag [start, end) of `text` being the match: "$$" is "$"; "$&", "$0" and "$00" the tag; "$`" the
// text before it and "$'" the text after it; "$" with one or two other digits is nothing (the
// match has no groups); any other "$" stays as it is.
std::vector<Piece> formatPieces(const std::string& format, const std::string& text, std::size_t start, std::size_t end) {
	std::vector<Piece> pieces;
	const Piece tag{text.data() + start, end - start};
	std::size_t literal = 0;
	for (std::size_t dollar = format.find('$'); dollar != NONE; dollar = format.find('$', literal)) {
		pieces.push_back({format.data() + literal, dollar - literal});
		std::size_t i = dollar + 1;
		const char code = i < format.size() ? format[i] : '\0';
		if (i == format.size() || code == '$') {
			pieces.push_back({format.data() + dollar, 1});
			i += code == '$' ? 1 : 0;
		} else if (code == '&') {
			pieces.push_back(tag);
			++i;
		} else if (code == '`' || code == '\'') {
			pieces.push_back(code == '`' ? Piece{text.data(), start} : Piece{text.data() + end, text.size() - end});
			++i;
		} else if (isDigit(code)) {
			int group = code - '0';
			if (++i < format.size() && isDigit(format[i])) {
				group = group * 10 + (format[i++] - '0');
			}
			if (group == 0) {
				pieces.push_back(tag);
			}
		} else {
			pieces.push_back({format.data() + dollar, 1});
		}
		literal = i;
	}
	pieces.push_back({format.data() + literal, format.size() - literal});
	return pieces;
}

std::size_t totalSize(const std::vector<Piece>& pieces) {
	std::size_t size = 0;
	for (const Piece& piece : pieces) {
		size += piece.size;
	}
	return size;
}

std::string joined(const std::vector<Piece>& pieces) {
	std::string text;
	text.reserve(totalSize(pieces));
	for (const Piece& piece : pieces) {
		text.append(piece.data, piece.size);
	}
	return text;
}

void addTemplate(ShuffleBag<std::string>& bag, const std::string& name, const std::string& entry) {
	if (entry.size() > PhraseGenerator::MAX_LENGTH) {
		logWarning("Phrase list \"" + excerpt(name) + "\" holds an entry longer than " +
			std::to_string(PhraseGenerator::MAX_LENGTH) + " bytes; skipped.");
		return;
	}
	bag.pool.push_back(entry);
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
				addTemplate(bag, name, member[i].asString());
			} else {
				logWarning("Phrase list \"" + excerpt(name) + "\" holds an entry that is not text; skipped.");
			}
		}
	}
}

std::string PhraseGenerator::draw(const std::string& key) {
	auto found = bags.find(key);
	if (found == bags.end() || found->second.empty()) {
		logWarning("Phrase list \"" + excerpt(key) + "\" is missing or empty; the tag becomes \"\".");
		return "";
	}
	return found->second.pop();
}

std::string PhraseGenerator::generate(std::string text) {
	if (escapeChar.empty()) {
		logWarning("Phrase escape is empty; the text is returned unchanged.");
		return text;
	}
	EscapeScanner scanner(escapeChar);
	std::size_t from = 0;
	for (int round = 0;; ++round) {
		const Tag tag = findTag(scanner, text, from);
		if (tag.start == NONE) {
			break;
		}
		if (round == MAX_ROUNDS) {
			logWarning("Phrase expansion stopped after " + std::to_string(MAX_ROUNDS) + " rounds: \"" + excerpt(text) + "\"");
			break;
		}
		const std::size_t end = tag.keyEnd + escapeChar.size();
		const std::string format = draw(text.substr(tag.keyStart, tag.keyEnd - tag.keyStart));
		const std::vector<Piece> pieces = formatPieces(format, text, tag.start, end);
		const std::size_t length = text.size() - (end - tag.start) + totalSize(pieces);
		if (length > MAX_LENGTH && length > text.size()) {
			logWarning("Phrase expansion stopped: the text would grow past " + std::to_string(MAX_LENGTH) + " bytes: \"" +
				excerpt(text) + "\"");
			break;
		}
		const std::string replacement = joined(pieces);
		if (text.compare(tag.start, end - tag.start, replacement) == 0) {
			// A template that reproduces its own tag would never end.
			break;
		}
		text.replace(tag.start, end - tag.start, replacement);
		from = resumePoint(text, tag.start, escapeChar.size());
	}
	return text;
}
