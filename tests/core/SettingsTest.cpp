/*
 * Tests EngineSettings::load and the file helpers it uses. load writes a default file when none
 * exists, reads JSON that may hold comments, overlays gain entries on the default channels, clamps
 * fps with a warning, and takes the seed from the clock when it is negative. On a parse error it
 * logs, or throws when throwOnError is set, and keeps earlier values; members of the wrong kind
 * are warned about and keep their defaults. Each case works in its own TempDir, and LogCapture
 * collects messages by level.
 */
#include "core/EngineSettings.h"
#include "core/FileUtils.h"
#include "core/Log.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The exact text written for a missing path: keys in alphabetical order, tab indentation, gain
// null and a resolution of 0 by 0.
const char* DEFAULT_FILE =
	"{\n"
	"\t\"fps\" : 60.0,\n"
	"\t\"fullscreen\" : false,\n"
	"\t\"gain\" : null,\n"
	"\t\"monitor\" : 0,\n"
	"\t\"nodeCounting\" : false,\n"
	"\t\"resolution\" : \n"
	"\t{\n"
	"\t\t\"x\" : 0,\n"
	"\t\t\"y\" : 0\n"
	"\t},\n"
	"\t\"rngSeed\" : 0,\n"
	"\t\"title\" : \"Untitled\",\n"
	"\t\"useLibOVR\" : false\n"
	"}";

} // namespace

TEST(EngineSettings, MissingFileIsWrittenWithDefaultsAndReadBack) {
	TempDir dir;
	std::string path = dir.file("config.json");
	EngineSettings settings;
	// The missing file is created with the defaults and read back; gain null still yields five
	// channels at 1.
	settings.load(path);
	EXPECT_EQ(readFileText(path), DEFAULT_FILE);
	EXPECT_EQ(settings.fps, 60.0);
	EXPECT_FALSE(settings.fullscreen);
	EXPECT_EQ(settings.resolution.x, 0);
	EXPECT_EQ(settings.title, "Untitled");
	std::map<std::string, float> expectedGains{
		{"other", 1.0f}, {"sfx", 1.0f}, {"music", 1.0f}, {"voice", 1.0f}, {"master", 1.0f}};
	EXPECT_EQ(settings.gain, expectedGains);
}

TEST(EngineSettings, ValuesGainOverlayAndComments) {
	TempDir dir;
	std::string path = dir.file("config.json");
	// Line and block comments are accepted, and gain entries overlay the defaults, changing music
	// and adding engine.
	writeFileText(path,
		"// the player's settings\n"
		"{\n"
		"  \"fullscreen\": true, /* inline */\n"
		"  \"resolution\": {\"x\": 800, \"y\": 600},\n"
		"  \"fps\": 30,\n"
		"  \"rngSeed\": 99,\n"
		"  \"monitor\": 2,\n"
		"  \"useLibOVR\": true,\n"
		"  \"nodeCounting\": true,\n"
		"  \"title\": \"Road\",\n"
		"  \"gain\": {\"music\": 0.5, \"engine\": 2}\n"
		"}\n");
	EngineSettings settings;
	settings.load(path);
	EXPECT_TRUE(settings.fullscreen);
	EXPECT_EQ(settings.resolution.x, 800);
	EXPECT_EQ(settings.resolution.y, 600);
	EXPECT_EQ(settings.fps, 30.0);
	EXPECT_EQ(settings.rngSeed, 99);
	EXPECT_EQ(settings.monitor, 2);
	EXPECT_TRUE(settings.useLibOVR);
	EXPECT_TRUE(settings.nodeCounting);
	EXPECT_EQ(settings.title, "Road");
	std::map<std::string, float> expectedGains{{"other", 1.0f}, {"sfx", 1.0f}, {"music", 0.5f},
		{"voice", 1.0f}, {"master", 1.0f}, {"engine", 2.0f}};
	EXPECT_EQ(settings.gain, expectedGains);
}

TEST(EngineSettings, NegativeSeedTakesTheClock) {
	TempDir dir;
	std::string path = dir.file("config.json");
	writeFileText(path, "{\"rngSeed\": -1}");
	EngineSettings settings;
	// A negative seed is replaced by the current time, so it must fall between the clock readings
	// taken before and after load.
	int64_t before = std::time(nullptr);
	settings.load(path);
	int64_t after = std::time(nullptr);
	EXPECT_GE(settings.rngSeed, static_cast<int32_t>(before));
	EXPECT_LE(settings.rngSeed, static_cast<int32_t>(after));
}

TEST(EngineSettings, FpsOutOfRangeIsClampedWithAWarningNamingIt) {
	const struct {
		const char* fps;
		double kept;
		std::vector<std::string> warnings;
	} cases[] = {
		{"30", 30.0, {}},
		{"10", 10.0, {}},
		{"1000", 1000.0, {}},
		// Events are polled once a frame: a rate this low would never answer a close request.
		{"1e-9", 10.0, {"Settings \"fps\" 1e-09 is out of range (10 to 1000); using 10"}},
		{"9.5", 10.0, {"Settings \"fps\" 9.5 is out of range (10 to 1000); using 10"}},
		// Each frame would move game time on by a nanosecond: the title screen would never start.
		{"1e9", 1000.0, {"Settings \"fps\" 1e+09 is out of range (10 to 1000); using 1000"}},
		{"1.7e308", 1000.0, {"Settings \"fps\" 1.7e+308 is out of range (10 to 1000); using 1000"}},
		{"5000", 1000.0, {"Settings \"fps\" 5000 is out of range (10 to 1000); using 1000"}},
		// No rate at all: the default one.
		{"0", 60.0, {"Settings \"fps\" 0 is out of range (10 to 1000); using 60"}},
		{"-5", 60.0, {"Settings \"fps\" -5 is out of range (10 to 1000); using 60"}},
		{"-1e9", 60.0, {"Settings \"fps\" -1e+09 is out of range (10 to 1000); using 60"}},
	};
	// Values from 10 to 1000 inclusive are kept; a value above 0 but below 10 becomes 10, one
	// above 1000 becomes 1000, and 0 or less falls back to 60, with the file left as written.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.fps);
		TempDir dir;
		const std::string path = dir.file("config.json");
		const std::string text = std::string("{\"fps\": ") + c.fps + "}";
		writeFileText(path, text);
		LogCapture log;
		EngineSettings settings;
		settings.load(path);
		EXPECT_EQ(settings.fps, c.kept);
		EXPECT_EQ(log.of(LogLevel::Warning), c.warnings);
		EXPECT_EQ(readFileText(path), text) << "the file keeps what was written";
	}
}

TEST(EngineSettings, ParseErrorKeepsValuesOrThrows) {
	TempDir dir;
	std::string path = dir.file("config.json");
	// The doubled comma fails at column 12; title keeps its earlier value, and one error names the
	// path, line and column.
	writeFileText(path, "{\"fps\": 30,,}");
	LogCapture log;
	EngineSettings settings;
	settings.title = "kept";
	settings.load(path);
	EXPECT_EQ(settings.title, "kept");
	const std::string problem = "JSON parse failed: \"" + path + "\": * Line 1, Column 12\n  Missing '}' or object member name";
	EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{problem});

	// With throwOnError set, the same message becomes the FernException text.
	throwOnError = true;
	try {
		settings.load(path);
		ADD_FAILURE() << "expected an exception";
	} catch (const FernException& e) {
		EXPECT_EQ(std::string(e.what()), problem);
	}
	throwOnError = false;
}

TEST(EngineSettings, WrongKindsKeepDefaultsInsteadOfThrowing) {
	struct Case {
		const char* text;
		size_t errors;
		size_t warnings;
	};
	// A top-level array or string gives one error, and nothing is applied, so title stays kept. In
	// an object, each member of the wrong kind gives one warning and keeps its default, 1e300 for
	// rngSeed included, and title returns to Untitled.
	const Case cases[] = {
		{"[1, 2]", 1, 0},
		{"\"text\"", 1, 0},
		{"{\"resolution\": 5, \"title\": {}}", 0, 2},
		{"{\"fps\": \"fast\", \"rngSeed\": 1e300, \"fullscreen\": \"yes\"}", 0, 3},
		{"{\"monitor\": [], \"resolution\": {\"x\": \"wide\", \"y\": 720}, \"gain\": {\"music\": \"loud\"}}", 0, 3},
	};
	for (const Case& c : cases) {
		TempDir dir;
		std::string path = dir.file("config.json");
		writeFileText(path, c.text);
		LogCapture log;
		EngineSettings settings;
		settings.title = "kept";
		ASSERT_NO_THROW(settings.load(path)) << c.text;
		EXPECT_EQ(log.of(LogLevel::Error).size(), c.errors) << c.text;
		EXPECT_EQ(log.of(LogLevel::Warning).size(), c.warnings) << c.text;
		EXPECT_EQ(settings.rngSeed, 0) << c.text;
		EXPECT_EQ(settings.monitor, 0) << c.text;
		EXPECT_FALSE(settings.fullscreen) << c.text;
		EXPECT_EQ(settings.resolution.x, 0) << c.text;
		if (c.errors == 0) {
			EXPECT_EQ(settings.fps, 60.0) << c.text;
			EXPECT_EQ(settings.title, "Untitled") << c.text;
			EXPECT_EQ(settings.gain["music"], 1.0f) << c.text;
		} else {
			EXPECT_EQ(settings.title, "kept") << c.text;
		}
	}
	// The member that is readable still counts.
	TempDir dir;
	std::string path = dir.file("config.json");
	// One unreadable side of resolution is warned about, while y still takes 720.
	writeFileText(path, "{\"resolution\": {\"x\": [], \"y\": 720}}");
	LogCapture log;
	EngineSettings settings;
	settings.load(path);
	EXPECT_EQ(settings.resolution.y, 720);
}

TEST(FileHelpers, ReadCreateAndNeverTruncate) {
	TempDir dir;
	LogCapture log;
	std::string missing = dir.file("missing.txt");
	EXPECT_FALSE(fileExists(missing));
	// Reading a missing file returns an empty string and logs an error.
	EXPECT_EQ(readWholeFile(missing), "");
	EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + missing + "\" could not be opened for reading."));

	// createFileIfMissing makes an empty file; on an existing file it returns true and keeps the
	// contents.
	EXPECT_TRUE(createFileIfMissing(missing));
	EXPECT_TRUE(fileExists(missing));
	EXPECT_EQ(readFileText(missing), "");

	std::string existing = dir.file("existing.txt");
	writeFileText(existing, "keep me");
	EXPECT_TRUE(createFileIfMissing(existing));
	EXPECT_EQ(readWholeFile(existing), "keep me");
	EXPECT_TRUE(log.has(LogLevel::Info, "File \"" + existing + "\" read."));

	// Something at the path that cannot be read as a file (a link loop here) is left alone,
	// and the settings load does not write defaults over it.
	std::string loop = dir.file("loop.json");
	// A link that points at itself makes createFileIfMissing return false, and load leaves the
	// link in place instead of writing defaults.
	std::filesystem::create_symlink(loop, loop);
	EXPECT_FALSE(createFileIfMissing(loop));
	EngineSettings settings;
	settings.load(loop);
	EXPECT_TRUE(std::filesystem::is_symlink(loop));
	EXPECT_EQ(std::filesystem::read_symlink(loop), loop);

	std::string uncreatable = dir.file("no/such/folder/file.txt");
	// A path through missing folders is not created: the call returns false and logs an error.
	EXPECT_FALSE(createFileIfMissing(uncreatable));
	EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + uncreatable + "\" could not be created."));
}
