#include "LogCapture.h"
#include "NotAFile.h"
#include "SwappingLink.h"
#include "TempDir.h"

#include "core/EngineSettings.h"
#include "core/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// A file of `size` bytes that takes no room (a sparse file).
void makeFileOfSize(const std::string& path, std::uintmax_t size) {
	writeFileText(path, "");
	fs::resize_file(path, size);
}

} // namespace

// Opening a FIFO waits for a writer that never comes; /dev/zero never ends: neither is opened.
TEST(FileRead, WhatIsNotAFileIsRefusedWithoutOpeningIt) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		TempDir dir;
		const std::string path = dir.file("config.json");
		placeNotAFile(notAFile.kind, path);
		LogCapture log;
		std::string content = "untouched";
		EXPECT_TRUE(returnsPromptly([&] { content = readWholeFile(path); }, path));
		EXPECT_EQ(content, "");
		EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{"File \"" + path + "\" " + notAFile.description + "."}));
		EXPECT_FALSE(fileExists(path));
	}
}

// The settings file is there, so nothing is written over it: the load ends with its error.
TEST(FileRead, SettingsInPlaceOfWhatIsNotAFileAreNeitherReadNorWritten) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		TempDir dir;
		const std::string path = dir.file("config.json");
		placeNotAFile(notAFile.kind, path);
		const fs::file_type before = fs::status(path).type();
		LogCapture log;
		EngineSettings settings;
		settings.title = "kept";
		EXPECT_TRUE(returnsPromptly([&] { settings.load(path); }, path));
		const std::vector<std::string> errors = log.of(LogLevel::Error);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors[0], "File \"" + path + "\" " + notAFile.description + ".");
		EXPECT_EQ(settings.title, "kept");
		EXPECT_EQ(fs::status(path).type(), before);
	}
}

TEST(FileRead, EachKindHasItsSizeLimit) {
	struct Case {
		FileKind kind;
		std::uintmax_t mebibytes;
		const char* name;
	};
	const Case cases[] = {
		{FileKind::Data, 4, "JSON data"},
		{FileKind::Shader, 1, "a shader source"},
		{FileKind::Mesh, 64, "a mesh"},
		{FileKind::Picture, 64, "a picture"},
		{FileKind::Sound, 64, "a sound"},
		{FileKind::Font, 32, "a font"},
	};
	TempDir dir;
	const std::string path = dir.file("big");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::uintmax_t limit = c.mebibytes * 1024 * 1024;
		EXPECT_EQ(fileSizeLimit(c.kind), limit);
		std::string content;
		std::string problem;
		makeFileOfSize(path, limit);
		EXPECT_TRUE(readRegularFile(path, c.kind, content, problem)) << problem;
		EXPECT_EQ(content.size(), limit);
		makeFileOfSize(path, limit + 1);
		EXPECT_FALSE(readRegularFile(path, c.kind, content, problem));
		EXPECT_EQ(problem, "is larger than the " + std::to_string(c.mebibytes) + " MiB allowed for " + c.name);
		EXPECT_TRUE(isRefusal(problem));
	}
}

TEST(FileRead, AFileAtTheLimitIsReadWholeAndOneByteMoreIsNot) {
	TempDir dir;
	const std::string path = dir.file("shader.frag");
	makeFileOfSize(path, fileSizeLimit(FileKind::Shader));
	LogCapture log;
	EXPECT_EQ(readWholeFile(path, FileKind::Shader).size(), fileSizeLimit(FileKind::Shader));
	EXPECT_TRUE(log.of(LogLevel::Error).empty());

	makeFileOfSize(path, fileSizeLimit(FileKind::Shader) + 1);
	EXPECT_EQ(readWholeFile(path, FileKind::Shader), "");
	EXPECT_EQ(log.of(LogLevel::Error),
		(std::vector<std::string>{"File \"" + path + "\" is larger than the 1 MiB allowed for a shader source."}));
}

// A missing file is one that does not open, not one refused for what it is.
TEST(FileRead, AMissingFileIsOneThatDoesNotOpen) {
	TempDir dir;
	std::string content = "untouched";
	std::string problem;
	EXPECT_FALSE(readRegularFile(dir.file("missing.png"), FileKind::Picture, content, problem));
	EXPECT_EQ(problem, "could not be opened for reading");
	EXPECT_FALSE(isRefusal(problem));
	EXPECT_EQ(content, "untouched");
}

// The path is checked where it leads when opened: a link swapped between a look and the open must
// neither make the read wait on a FIFO nor read a device. Each read is the file whole or the
// refusal of what the link then reached.
TEST(FileRead, ALinkSwappedUnderTheReadsGivesTheFileOrARefusalWithoutWaiting) {
	struct Case {
		const char* name;
		// "whole", "refused", or what went wrong.
		std::function<std::string(const SwappingLink&)> read;
	};
	const Case cases[] = {
		{"readRegularFile",
			[](const SwappingLink& link) -> std::string {
				std::string content;
				std::string problem;
				if (readRegularFile(link.path(), FileKind::Data, content, problem)) {
					return content == link.content() ? "whole" : "read \"" + content + "\"";
				}
				return SwappingLink::isRefusalOfWhatIsNotAFile(problem) ? "refused" : problem;
			}},
		{"fileExists", [](const SwappingLink& link) -> std::string { return fileExists(link.path()) ? "whole" : "refused"; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		TempDir dir;
		SwappingLink link(dir.path().string(), "{\"title\": \"swapped\"}");
		std::map<std::string, long> outcomes;
		long calls = 0;
		EXPECT_TRUE(link.readsPromptly([&] { ++outcomes[c.read(link)]; }, 1.0, calls)) << "a read waited on what the link reached";
		EXPECT_GT(outcomes["whole"], 0);
		EXPECT_GT(outcomes["refused"], 0);
		EXPECT_EQ(outcomes["whole"] + outcomes["refused"], calls) << "every read is one or the other";
		for (const auto& outcome : outcomes) {
			EXPECT_TRUE(outcome.first == "whole" || outcome.first == "refused") << outcome.first << " x " << outcome.second;
		}
	}
}
