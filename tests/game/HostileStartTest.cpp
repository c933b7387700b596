#include "PrivateDisplay.h"
#include "TempDir.h"

// GoogleTest first: X11 defines a macro named None.
#include <gtest/gtest.h>

#include "GameProcess.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Action = std::function<void(Display*, Window)>;
using Preparation = std::function<void(const fs::path& folder)>;

// How a start in a hostile folder must go: the game runs (and closes cleanly on request), or it
// ends with a clear first line on standard error and a non-zero exit code.
struct HostileStart {
	std::string name;
	Preparation prepare;
	// Empty: the game must run. Otherwise the start of the first line on standard error.
	std::string error;
	std::vector<std::pair<std::string, std::string>> environment;
	// Done to the running game's window (then the game must still run, or end with the error).
	Action meanwhile;
};

// GoogleTest names a case by its name, not its bytes.
void PrintTo(const HostileStart& start, std::ostream* out) {
	*out << start.name;
}

HostileStart runs(const std::string& name, Preparation prepare, Action meanwhile = {},
	std::vector<std::pair<std::string, std::string>> environment = {}) {
	return HostileStart{name, std::move(prepare), "", std::move(environment), std::move(meanwhile)};
}

HostileStart ends(const std::string& name, Preparation prepare, const std::string& error, Action meanwhile = {}) {
	return HostileStart{name, std::move(prepare), error, {}, std::move(meanwhile)};
}

void nothing(const fs::path&) {}

void writeSettings(const fs::path& folder, const std::string& text) {
	fs::create_directories(folder / "data");
	writeFileText((folder / "data" / "config.json").string(), text);
}

Preparation settings(const std::string& text) {
	return [text](const fs::path& folder) { writeSettings(folder, text); };
}

// The repo's assets copied into the folder, one file removed (null text) or replaced.
Preparation spoilAsset(const std::string& file, const char* text) {
	return [file, text](const fs::path& folder) {
		fs::copy(fs::path(FERN_SOURCE_DIR) / "assets", folder / "assets", fs::copy_options::recursive);
		if (text == nullptr) {
			fs::remove(folder / "assets" / file);
		} else {
			writeFileText((folder / "assets" / file).string(), text);
		}
	};
}

// The repo's assets copied into the folder, one file cut to its first bytes.
Preparation truncateAsset(const std::string& file, std::uintmax_t bytes) {
	return [file, bytes](const fs::path& folder) {
		fs::copy(fs::path(FERN_SOURCE_DIR) / "assets", folder / "assets", fs::copy_options::recursive);
		fs::resize_file(folder / "assets" / file, bytes);
	};
}

// A phrase file whose first line is one tag of a hundred thousand bytes.
const char* hugeTagPhrases() {
	static const std::string text = "{\"firstLine\": [\"*" + std::string(100000, 'k') + "*\"], \"phrase\": [\"go\"]}";
	return text.c_str();
}

void pressLeft() {
	xdo("mousedown 1");
	std::this_thread::sleep_for(std::chrono::milliseconds(400));
	xdo("mouseup 1");
}

// From the menu into the drive, with the button held for a second. After a known loss and
// return of the focus, the first click inside only gives the input back.
void startDriving(Display* display, Window window) {
	focusAwayAndBack(display, window);
	xdo("mousemove --window " + std::to_string(window) + " 40 40");
	pressLeft();
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
	pressLeft();
	xdo("mousedown 1");
	std::this_thread::sleep_for(std::chrono::seconds(1));
	xdo("mouseup 1");
}

const std::vector<HostileStart>& hostileStarts() {
	static const std::vector<HostileStart> cases = {
		runs("NoSettingsFile", nothing),
		ends("EmptySettingsFile", settings(""), "JSON parse failed: "),
		ends("MalformedSettingsFile", settings("{\"title\": \"Road\", \"fps\": 60,"), "JSON parse failed: "),
		// Tests run as root, whom file modes do not stop: a folder in the file's place is what
		// nobody can read as a file. It opens as a stream that yields nothing.
		ends("UnreadableSettingsFile", [](const fs::path& folder) { fs::create_directories(folder / "data" / "config.json"); },
			"JSON parse failed: "),
		ends("SettingsFileOfTheWrongKind", settings("[1, 2, 3]"), "JSON parse failed: "),
		// A member of the wrong kind keeps its default.
		runs("SettingsMemberOfTheWrongKind", settings("{\"title\": \"Road\", \"fps\": \"fast\"}")),
		ends("NoCatalogue", spoilAsset("scenario.json", nullptr), "File \"assets/scenario.json\" could not be opened for reading."),
		ends("MalformedCatalogue", spoilAsset("scenario.json", "{\"assets\": [ {\"id\": "), "JSON parse failed: "),
		// The phrases are read when the drive starts.
		ends("NoPhraseFile", spoilAsset("phrases.json", nullptr), "File \"assets/phrases.json\" could not be opened for reading.",
			startDriving),
		ends("MalformedPhraseFile", spoilAsset("phrases.json", "{\"phrase\": [\"a\""), "JSON parse failed: ", startDriving),
		ends("CatalogueTextureFileMissing", spoilAsset("textures/road.png", nullptr),
			"Texture \"assets/textures/road.png\" could not be read: "),
		ends("CatalogueFontFileMissing", spoilAsset("fonts/DejaVuSans-Bold.ttf", nullptr),
			"Couldn't load font: assets/fonts/DejaVuSans-Bold.ttf"),
		// The placeholder picture is read (through its sampler) before the catalogue.
		ends("PlaceholderTextureFileMissing", spoilAsset("engine basics/img_zelbrin.jpg", nullptr),
			"Texture \"assets/textures/../engine basics/img_zelbrin.jpg\" could not be read: "),
		// The drive's own shader is read when the drive starts.
		ends("DriveShaderFileMissing", spoilAsset("RenderSurface_1.frag", nullptr),
			"File \"assets/RenderSurface_1.frag\" could not be opened for reading.", startDriving),
		// A sound that cannot be read plays as silence.
		runs("CatalogueSoundFileMissing", spoilAsset("audio/boop.ogg", nullptr), startDriving),
		runs("NoSoundDevice", nothing, startDriving, {{"ALSOFT_DRIVERS", "nonexistent"}}),
		runs("MinimisedAndRestored", nothing, [](Display* display, Window window) {
			// Without a window manager an iconify request does nothing: unmapping is what remains.
			XUnmapWindow(display, window);
			XSync(display, False);
			std::this_thread::sleep_for(std::chrono::seconds(1));
			XMapWindow(display, window);
			XSync(display, False);
			std::this_thread::sleep_for(std::chrono::seconds(1));
		}),
		runs("FocusLostAndRegainedMidGame", nothing, [](Display* display, Window window) {
			startDriving(display, window);
			xdo("mousedown 1");
			focusAwayAndBack(display, window);
			xdo("mouseup 1");
			startDriving(display, window);
		}),
		// Phrase files without end (a huge tag, growth without bound); a truncated sound (libvorbis leaks).
		runs("PhraseTagOfAHundredThousandBytes", spoilAsset("phrases.json", hugeTagPhrases()), startDriving),
		runs("PhrasesGrowingWithoutBound",
			spoilAsset("phrases.json", R"({"firstLine": ["go *a*"], "a": ["$`*a*$'"], "phrase": ["*phrase**phrase*"]})"),
			startDriving),
		runs("TruncatedSoundFile", truncateAsset("audio/boop.ogg", 1000), startDriving),
	};
	return cases;
}

std::string firstLine(const std::string& text) {
	return text.substr(0, text.find('\n'));
}

class HostileStartTest : public ::testing::TestWithParam<HostileStart> {};

TEST_P(HostileStartTest, RunsOrEndsWithAClearMessage) {
	const HostileStart& start = GetParam();
	// Focus and pointer belong to the whole server: a server of its own.
	PrivateDisplay server;
	ASSERT_TRUE(server.ok()) << server.error;
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr);
	TempDir dir;
	start.prepare(dir.path());
	const fs::path settingsPath = dir.path() / "data" / "config.json";
	const bool hadSettings = fs::is_regular_file(settingsPath);
	const std::string settingsBefore = hadSettings ? readFileText(settingsPath.string()) : "";

	pid_t pid = startGame(dir.path(), start.environment);
	if (start.error.empty() || start.meanwhile) {
		Window window = findWindowOf(display, pid, std::chrono::seconds(30));
		ASSERT_NE(window, None) << "no window; stderr: " << readFileText(dir.file("stderr.txt"));
		EXPECT_TRUE(waitForSquareWindow(display, window, std::chrono::seconds(30))) << "no frame ran";
		if (start.meanwhile) {
			start.meanwhile(display, window);
		}
		if (start.error.empty()) {
			sendCloseRequest(display, window);
		}
	}
	const int code = waitForExit(pid, std::chrono::seconds(30));
	const std::string errors = readFileText(dir.file("stderr.txt"));
	EXPECT_NE(code, -1) << "the program must end, not hang";
	// The sanitizers report on standard error; a leak report comes after the error line, and the
	// run ends with a non-zero code (or an abort) of its own.
	bool reported = false;
	for (const char* report : {"ERROR: LeakSanitizer", "ERROR: AddressSanitizer", "runtime error: "}) {
		const bool found = errors.find(report) != std::string::npos;
		EXPECT_FALSE(found) << "a sanitizer report (\"" << report << "\"):\n" << errors;
		reported = reported || found;
	}
	EXPECT_LT(code, 128) << "the program must end, not be ended by a signal" << (reported ? "" : ": " + errors);
	if (start.error.empty()) {
		EXPECT_EQ(code, 0) << errors;
		EXPECT_EQ(errors, "");
		EXPECT_NE(readFileText(settingsPath.string()).find("\"title\""), std::string::npos) << "the settings file is whole";
	} else {
		EXPECT_GT(code, 0);
		EXPECT_EQ(firstLine(errors).rfind(start.error, 0), 0u) << errors;
	}
	if (hadSettings) {
		ASSERT_TRUE(fs::is_regular_file(settingsPath)) << "the settings file is lost";
		EXPECT_EQ(readFileText(settingsPath.string()), settingsBefore) << "the settings file is rewritten";
	}
	XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Program, HostileStartTest, ::testing::ValuesIn(hostileStarts()),
	[](const ::testing::TestParamInfo<HostileStart>& info) { return info.param.name; });

} // namespace
