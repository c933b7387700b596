#include "core/JsonFile.h"

#include <gtest/gtest.h>

namespace {

std::string nested(const std::string& open, const std::string& close, int depth) {
	std::string text;
	for (int i = 0; i < depth; ++i) {
		text += open;
	}
	for (int i = 0; i < depth; ++i) {
		text += close;
	}
	return text;
}

} // namespace

// Whatever the text, the answer is a value or a failure naming the file: JsonCpp's nesting limit
// throws, and that is a failure like the others.
TEST(JsonFile, AFailureNamesTheFileAndTheReason) {
	struct Case {
		const char* name;
		std::string text;
		// Empty: the text parses.
		std::string problem;
	};
	const std::string deepLimit = "JSON parse failed: \"data/x.json\": Exceeded stackLimit in readValue().";
	const Case cases[] = {
		{"commented", "// settings\n{\"fps\": 30 /* fast */}", ""},
		{"nested within the limit", nested("[", "]", 500), ""},
		{"unfinished", "{\"title\": ",
			"JSON parse failed: \"data/x.json\": * Line 1, Column 11\n  Syntax error: value, object or array expected."},
		{"empty", "", "JSON parse failed: \"data/x.json\": * Line 1, Column 1\n  Syntax error: value, object or array expected."},
		{"100,000 open brackets", std::string(100000, '['), deepLimit},
		{"100,000 nested arrays", nested("[", "]", 100000), deepLimit},
		{"100,000 nested objects", nested("{\"a\":", "}", 100000), deepLimit},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Json::Value root(7);
		std::string problem;
		EXPECT_EQ(parseJson(c.text, "data/x.json", root, problem), c.problem.empty());
		EXPECT_EQ(problem, c.problem);
		if (!c.problem.empty()) {
			EXPECT_TRUE(root.isNull());
		}
	}
}
