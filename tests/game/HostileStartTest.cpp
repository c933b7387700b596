#include "NotAFile.h"
#include "PrivateDisplay.h"
#include "TempDir.h"

// GoogleTest first: X11 defines a macro named None.
#include <gtest/gtest.h>

#include "GameProcess.h"

#include <stb/stb_image_write.h>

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

// How a start in a hostile folder must go: the game runs (and closes cleanly on request), silently
// or with a warning, or it ends with a clear first line on standard error and a non-zero exit code.
struct HostileStart {
	std::string name;
	Preparation prepare;
	// Empty: the game must run. Otherwise the first line on standard error.
	std::string error;
	ProgramEnvironment environment;
	// Done to the running game's window (then the game must still run, or end with the error).
	Action meanwhile;
	// For a game that runs: empty, it writes nothing on standard error; otherwise its first line.
	std::string warning;
	// The warning is the first line's start only.
	bool warningIsPrefix = false;
	// The error ends the program through the engine's teardown, which says so on standard output.
	bool tornDown = false;
	// The error is all that standard error holds: one line.
	bool errorIsAll = false;
};

// GoogleTest names a case by its name, not its bytes.
void PrintTo(const HostileStart& start, std::ostream* out) {
	*out << start.name;
}

HostileStart runs(const std::string& name, Preparation prepare, Action meanwhile = {},
	ProgramEnvironment environment = {}) {
	return HostileStart{name, std::move(prepare), "", std::move(environment), std::move(meanwhile), ""};
}

HostileStart ends(const std::string& name, Preparation prepare, const std::string& error, Action meanwhile = {},
	ProgramEnvironment environment = {}) {
	return HostileStart{name, std::move(prepare), error, std::move(environment), std::move(meanwhile), ""};
}

HostileStart endsTearingDown(const std::string& name, Preparation prepare, const std::string& error) {
	HostileStart start = ends(name, std::move(prepare), error);
	start.tornDown = true;
	return start;
}

// Ends before any window, with the error line alone on standard error.
HostileStart endsWithOnly(const std::string& name, Preparation prepare, const std::string& error, ProgramEnvironment environment) {
	HostileStart start = ends(name, std::move(prepare), error, {}, std::move(environment));
	start.errorIsAll = true;
	return start;
}

HostileStart warns(const std::string& name, Preparation prepare, const std::string& warning, Action meanwhile = {}) {
	return HostileStart{name, std::move(prepare), "", {}, std::move(meanwhile), warning};
}

HostileStart warnsStartingWith(const std::string& name, Preparation prepare, const std::string& start, Action meanwhile) {
	return HostileStart{name, std::move(prepare), "", {}, std::move(meanwhile), start, true};
}

void nothing(const fs::path&) {}

void writeSettings(const fs::path& folder, const std::string& text) {
	fs::create_directories(folder / "data");
	writeFileText((folder / "data" / "config.json").string(), text);
}

Preparation settings(const std::string& text) {
	return [text](const fs::path& folder) { writeSettings(folder, text); };
}

void copyAssets(const fs::path& folder) {
	fs::copy(fs::path(FERN_SOURCE_DIR) / "assets", folder / "assets", fs::copy_options::recursive);
}

// The repo's assets copied into the folder, one file removed (null text) or replaced.
Preparation spoilAsset(const std::string& file, const char* text) {
	return [file, text](const fs::path& folder) {
		copyAssets(folder);
		if (text == nullptr) {
			fs::remove(folder / "assets" / file);
		} else {
			writeFileText((folder / "assets" / file).string(), text);
		}
	};
}

// What is no regular file in place of a settings file or an asset.
Preparation settingsAs(NotAFileKind kind) {
	return [kind](const fs::path& folder) {
		fs::create_directories(folder / "data");
		placeNotAFile(kind, (folder / "data" / "config.json").string());
	};
}

Preparation assetAs(const std::string& file, NotAFileKind kind) {
	return [file, kind](const fs::path& folder) {
		copyAssets(folder);
		placeNotAFile(kind, (folder / "assets" / file).string());
	};
}

const std::string DEEP_NESTING(100000, '[');

// The repo's assets copied into the folder, one file cut to its first bytes.
Preparation truncateAsset(const std::string& file, std::uintmax_t bytes) {
	return [file, bytes](const fs::path& folder) {
		copyAssets(folder);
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

// After a known loss and return of the focus, the first click inside only gives the input back.
void giveInputBack(Display* display, Window window) {
	focusAwayAndBack(display, window);
	xdo("mousemove --window " + std::to_string(window) + " 40 40");
	pressLeft();
}

// From the menu into the drive, with the button held for a second.
void startDriving(Display* display, Window window) {
	giveInputBack(display, window);
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
	pressLeft();
	xdo("mousedown 1");
	std::this_thread::sleep_for(std::chrono::seconds(1));
	xdo("mouseup 1");
}

// The catalogue's font at another size.
Preparation fontSize(const std::string& size) {
	return [size](const fs::path& folder) {
		std::string catalogue = readFileText((fs::path(FERN_SOURCE_DIR) / "assets" / "scenario.json").string());
		const std::string shipped = "\"size\": \"10%\"";
		const size_t at = catalogue.find(shipped);
		ASSERT_NE(at, std::string::npos) << "the catalogue's font size changed";
		catalogue.replace(at, shipped.size(), "\"size\": \"" + size + "\"");
		spoilAsset("scenario.json", catalogue.c_str())(folder);
	};
}

// One picture of the assets replaced by a grey one, `width` pixels wide and 1 high.
Preparation widePicture(const std::string& file, int width) {
	return [file, width](const fs::path& folder) {
		spoilAsset(file, "")(folder);
		const std::vector<uint8_t> grey(static_cast<size_t>(width) * 3, 128);
		ASSERT_NE(stbi_write_png((folder / "assets" / file).c_str(), width, 1, 3, grey.data(), width * 3), 0);
	};
}

void screenshotFolderIsAFile(const fs::path& folder) {
	fs::create_directories(folder / "data");
	writeFileText((folder / "data" / "screenshots").string(), "");
}

// F12 held for a second and a half, with the input given back to the window first.
void holdF12(Display* display, Window window) {
	giveInputBack(display, window);
	xdo("keydown F12");
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	xdo("keyup F12");
}

// Each kind of file that is no regular file in place of the settings, a picture, a mesh and a
// sound. Tests run as root, whom file modes do not stop: a folder in the settings file's place is
// what nobody can read as a file.
std::vector<HostileStart> notAFileStarts() {
	std::vector<HostileStart> cases;
	for (const NotAFile& notAFile : notAFiles()) {
		const std::string name = notAFile.name;
		const std::string is = notAFile.description;
		cases.push_back(ends("SettingsFileIs" + name, settingsAs(notAFile.kind), "Error: File \"data/config.json\" " + is + "."));
		if (notAFile.kind == NotAFileKind::Folder) {
			continue;
		}
		cases.push_back(ends("CatalogueTextureIs" + name, assetAs("textures/road.png", notAFile.kind),
			"Error: Texture \"assets/textures/road.png\" could not be read: it " + is));
		cases.push_back(ends("MeshIs" + name, assetAs("meshes/car.obj", notAFile.kind),
			"Error: File \"assets/meshes/car.obj\" " + is + "."));
		cases.push_back(warns("SoundIs" + name, assetAs("audio/boop.ogg", notAFile.kind),
			"Warning: Sound file \"assets/audio/boop.ogg\" could not be opened: it " + is));
	}
	return cases;
}

std::vector<HostileStart> allHostileStarts() {
	std::vector<HostileStart> cases = {
		runs("NoSettingsFile", nothing),
		ends("EmptySettingsFile", settings(""), "Error: JSON parse failed: \"data/config.json\": * Line 1, Column 1"),
		ends("MalformedSettingsFile", settings("{\"title\": \"Road\", \"fps\": 60,"),
			"Error: JSON parse failed: \"data/config.json\": * Line 1, Column 29"),
		ends("SettingsFileOfTheWrongKind", settings("[1, 2, 3]"),
			"Error: JSON parse failed: \"data/config.json\" does not hold an object"),
		// A member of the wrong kind keeps its default.
		warns("SettingsMemberOfTheWrongKind", settings("{\"title\": \"Road\", \"fps\": \"fast\"}"),
			"Warning: Settings \"fps\" is of the wrong kind; using its default"),
		ends("NoCatalogue", spoilAsset("scenario.json", nullptr),
			"Error: File \"assets/scenario.json\" could not be opened for reading."),
		ends("MalformedCatalogue", spoilAsset("scenario.json", "{\"assets\": [ {\"id\": "),
			"Error: JSON parse failed: \"assets/scenario.json\": * Line 1, Column 21"),
		// The phrases are read when the drive starts.
		ends("NoPhraseFile", spoilAsset("phrases.json", nullptr),
			"Error: File \"assets/phrases.json\" could not be opened for reading.", startDriving),
		ends("MalformedPhraseFile", spoilAsset("phrases.json", "{\"phrase\": [\"a\""),
			"Error: JSON parse failed: \"assets/phrases.json\": * Line 1, Column 16", startDriving),
		ends("CatalogueTextureFileMissing", spoilAsset("textures/road.png", nullptr),
			"Error: Texture \"assets/textures/road.png\" could not be read: can't fopen"),
		endsTearingDown("CatalogueMeshMalformed", spoilAsset("meshes/car.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"),
			"Error: Failed parse `f' line(e.g. zero value for face index. line 4.)"),
		ends("CatalogueFontFileMissing", spoilAsset("fonts/DejaVuSans-Bold.ttf", nullptr),
			"Error: Couldn't load font: assets/fonts/DejaVuSans-Bold.ttf"),
		// The placeholder picture is read (through its sampler) before the catalogue.
		ends("PlaceholderTextureFileMissing", spoilAsset("engine basics/img_zelbrin.jpg", nullptr),
			"Error: Texture \"assets/textures/../engine basics/img_zelbrin.jpg\" could not be read: can't fopen"),
		// The drive's own shader is read when the drive starts.
		ends("DriveShaderFileMissing", spoilAsset("RenderSurface_1.frag", nullptr),
			"Error: File \"assets/RenderSurface_1.frag\" could not be opened for reading.", startDriving),
		ends("SkyShaderFileMissing", spoilAsset("NightSky.frag", nullptr),
			"Error: File \"assets/NightSky.frag\" could not be opened for reading.", startDriving),
		ends("SkyShaderBroken", spoilAsset("NightSky.frag", "#version 150\nvoid main() { nonsense; }\n"),
			"Error: Shader could not be compiled.", startDriving),
		// A sound that cannot be read plays as silence.
		warns("CatalogueSoundFileMissing", spoilAsset("audio/boop.ogg", nullptr),
			"Warning: Sound file \"assets/audio/boop.ogg\" could not be opened: System error : No such file or directory.",
			startDriving),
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
		// JSON nested past the reader's limit fails.
		ends("DeeplyNestedSettings", settings(DEEP_NESTING),
			"Error: JSON parse failed: \"data/config.json\": Exceeded stackLimit in readValue()."),
		ends("DeeplyNestedCatalogue", spoilAsset("scenario.json", DEEP_NESTING.c_str()),
			"Error: JSON parse failed: \"assets/scenario.json\": Exceeded stackLimit in readValue()."),
		ends("DeeplyNestedPhraseFile", spoilAsset("phrases.json", DEEP_NESTING.c_str()),
			"Error: JSON parse failed: \"assets/phrases.json\": Exceeded stackLimit in readValue().", startDriving),
		warns("DeeplyNestedSamplerDefinition", spoilAsset("engine basics/img_zelbrin.jpg.def", DEEP_NESTING.c_str()),
			"Warning: JSON parse failed: \"assets/textures/../engine basics/img_zelbrin.jpg.def\": "
			"Exceeded stackLimit in readValue()."),
		// Settings, pictures and fonts out of range; screenshots that cannot be written; start-ups
		// that fail after the windowing library started.
		warns("NegativeResolution", settings("{\"title\": \"Road\", \"resolution\": {\"x\": -640, \"y\": -480}}"),
			"Warning: Settings \"resolution\" -640 by -480 is out of range (64 by 64 to 640 by 480 on this monitor); using 64 by 64"),
		warns("ResolutionWithOneZero", settings("{\"title\": \"Road\", \"resolution\": {\"x\": 0, \"y\": 480}}"),
			"Warning: Settings \"resolution\" 0 by 480 is out of range (64 by 64 to 640 by 480 on this monitor); using 64 by 480"),
		warns("ResolutionBeyondTheMonitor", settings("{\"title\": \"Road\", \"resolution\": {\"x\": 100000, \"y\": 100000}}"),
			"Warning: Settings \"resolution\" 100000 by 100000 is out of range (64 by 64 to 640 by 480 on this monitor); using 640 by 480"),
		warns("FpsZero", settings("{\"title\": \"Road\", \"fps\": 0}"), "Warning: Settings \"fps\" 0 is out of range (10 to 1000); using 60"),
		warns("FpsTiny", settings("{\"title\": \"Road\", \"fps\": 1e-9}"), "Warning: Settings \"fps\" 1e-09 is out of range (10 to 1000); using 10"),
		warns("FpsHuge", settings("{\"title\": \"Road\", \"fps\": 1e9}"), "Warning: Settings \"fps\" 1e+09 is out of range (10 to 1000); using 1000"),
		warns("FontSizeZero", fontSize("0%"),
			"Warning: Font assets/fonts/DejaVuSans-Bold.ttf: size 0% is out of range (1 to 432 pixels in this window); using 1px", startDriving),
		warns("FontSizeNegative", fontSize("-5px"),
			"Warning: Font assets/fonts/DejaVuSans-Bold.ttf: size -5px is out of range (1 to 432 pixels in this window); using 1px", startDriving),
		warns("FontSizeHuge", fontSize("3000%"),
			"Warning: Font assets/fonts/DejaVuSans-Bold.ttf: size 3000% is out of range (1 to 432 pixels in this window); using 432px", startDriving),
		// Mesa's llvmpipe takes pictures up to 16384 pixels a side.
		ends("TextureWiderThanTheContextTakes", widePicture("textures/road.png", 16385),
			"Error: Texture \"assets/textures/road.png\" is 16385 by 1 pixels, larger than this GL context takes (16384 by 16384)"),
		// The screenshot's name holds the time: its warning up to the name.
		warnsStartingWith("ScreenshotFolderIsAFile", screenshotFolderIsAFile, "Warning: Screenshot \"../screenshots/", holdF12),
		// The X server here makes no indirect GLX context: no window.
		endsWithOnly("WindowCannotBeMade", nothing,
			"Error: some sort of window error? (GLX: Failed to create context: BadValue (integer parameter out of range for "
			"operation))",
			{{"LIBGL_ALWAYS_INDIRECT", "1"}}),
		// No X server to talk to.
		endsWithOnly("NoDisplay", nothing,
			"Error: The window system could not start (X11: The DISPLAY environment variable is missing)", {{"DISPLAY", std::nullopt}}),
		// A context that claims GL 1.0, which GLEW does not take.
		ends("GlewCannotStart", nothing, "ERROR: GL 1.1 and up are not supported", {}, {{"MESA_GL_VERSION_OVERRIDE", "1.0"}}),
		// Phrase files without end (a huge tag, growth without bound); a truncated sound (libvorbis leaks).
		warns("PhraseTagOfAHundredThousandBytes", spoilAsset("phrases.json", hugeTagPhrases()),
			"Warning: Phrase list \"firstLine\" holds an entry longer than 4096 bytes; skipped.", startDriving),
		warns("PhrasesGrowingWithoutBound",
			spoilAsset("phrases.json", R"({"firstLine": ["go *a*"], "a": ["$`*a*$'"], "phrase": ["*phrase**phrase*"]})"),
			"Warning: Phrase expansion stopped: the text would grow past 4096 bytes: "
			"\"go go go go go go go go go go go go go go go go go go go go ...\"",
			startDriving),
		warns("TruncatedSoundFile", truncateAsset("audio/boop.ogg", 1000),
			"Warning: Sound file \"assets/audio/boop.ogg\" could not be opened: Supported file format but file is malformed.",
			startDriving),
	};
	// Files that are no regular file are never opened.
	for (HostileStart& start : notAFileStarts()) {
		cases.push_back(std::move(start));
	}
	return cases;
}

const std::vector<HostileStart>& hostileStarts() {
	static const std::vector<HostileStart> cases = allHostileStarts();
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
	long peakKilobytes = 0;
	const int code = waitForExit(pid, std::chrono::seconds(30), &peakKilobytes);
	const std::string errors = readFileText(dir.file("stderr.txt"));
	EXPECT_NE(code, -1) << "the program must end, not hang";
	EXPECT_LT(peakKilobytes, 1024 * 1024) << "resident memory grew beyond 1 GB";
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
		if (start.warning.empty()) {
			EXPECT_EQ(errors, "");
		} else if (start.warningIsPrefix) {
			EXPECT_EQ(firstLine(errors).rfind(start.warning, 0), 0u) << errors;
		} else {
			EXPECT_EQ(firstLine(errors), start.warning) << errors;
		}
		EXPECT_NE(readFileText(settingsPath.string()).find("\"title\""), std::string::npos) << "the settings file is whole";
	} else {
		EXPECT_GT(code, 0);
		if (start.errorIsAll) {
			EXPECT_EQ(errors, start.error + "\n");
		} else {
			EXPECT_EQ(firstLine(errors), start.error) << errors;
		}
	}
	if (start.tornDown) {
		EXPECT_EQ(code, 1);
		EXPECT_NE(readFileText(dir.file("stdout.txt")).find("*** Fern Destruction ***"), std::string::npos);
	}
	// OpenAL's own report of a device the program left open.
	EXPECT_EQ(errors.find("alc_cleanup"), std::string::npos) << errors;
	if (hadSettings) {
		ASSERT_TRUE(fs::is_regular_file(settingsPath)) << "the settings file is lost";
		EXPECT_EQ(readFileText(settingsPath.string()), settingsBefore) << "the settings file is rewritten";
	}
	XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Program, HostileStartTest, ::testing::ValuesIn(hostileStarts()),
	[](const ::testing::TestParamInfo<HostileStart>& info) { return info.param.name; });

} // namespace
