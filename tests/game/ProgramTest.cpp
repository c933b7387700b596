#include "Poll.h"
#include "PrivateDisplay.h"
#include "TempDir.h"

// GoogleTest first: X11 defines a macro named None.
#include <gtest/gtest.h>

#include "GameProcess.h"

#include <stb/stb_image.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <vector>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Between checks of another process: it needs a while to get anywhere.
void shortPause() {
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A press and release between two frames counts as no press: hold across a few frames, even
// of a slow (sanitizer) build.
void holdKey(const std::string& key) {
	xdo("keydown " + key);
	std::this_thread::sleep_for(std::chrono::milliseconds(400));
	xdo("keyup " + key);
}

void clickLeft() {
	xdo("mousedown 1");
	std::this_thread::sleep_for(std::chrono::milliseconds(400));
	xdo("mouseup 1");
}

struct Picture {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgb;

	// Share of the pixels for which `test` (r, g, b) holds.
	template <typename Test>
	double share(Test test) const {
		size_t count = 0;
		for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
			count += test(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
		}
		return rgb.empty() ? 0.0 : static_cast<double>(count) / (rgb.size() / 3);
	}
};

// F12, then the new screenshot once it is written (polled up to the deadline).
Picture screenshot(const std::filesystem::path& folder) {
	const std::filesystem::path shots = folder / "data" / "screenshots";
	std::set<std::filesystem::path> before;
	for (const auto& entry : std::filesystem::directory_iterator(shots)) {
		before.insert(entry.path());
	}
	holdKey("F12");
	std::filesystem::path written;
	const bool appeared = pollUntil(
		[&] {
			for (const auto& entry : std::filesystem::directory_iterator(shots)) {
				if (before.count(entry.path()) == 0) {
					written = entry.path();
					return true;
				}
			}
			return false;
		},
		10.0, shortPause);
	if (!appeared) {
		return {};
	}
	// Give the writer a moment to finish the file, then read it.
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	Picture picture;
	int channels = 0;
	uint8_t* data = stbi_load(written.c_str(), &picture.width, &picture.height, &channels, 3);
	if (data != nullptr) {
		picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
		stbi_image_free(data);
	}
	return picture;
}

bool titleYellow(uint8_t r, uint8_t g, uint8_t b) {
	return r > 230 && g > 170 && g < 225 && b < 90;
}
bool heartRed(uint8_t r, uint8_t g, uint8_t b) {
	return r > 200 && g < 60 && b < 80;
}
bool white(uint8_t r, uint8_t g, uint8_t b) {
	return r > 245 && g > 245 && b > 245;
}

// Colour changes along the middle row: a 64-pixel picture enlarged has at most 64 runs.
int runsAlongMiddleRow(const Picture& picture) {
	int runs = 1;
	const size_t row = static_cast<size_t>(picture.height / 2) * picture.width * 3;
	for (int x = 1; x < picture.width; ++x) {
		const uint8_t* a = &picture.rgb[row + (x - 1) * 3];
		const uint8_t* b = &picture.rgb[row + x * 3];
		runs += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
	}
	return runs;
}

} // namespace

TEST(Program, StartsInAFolderWithoutDataAndClosesOnRequest) {
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr) << "needs an X server (Xvfb)";
	TempDir dir;
	pid_t pid = startGame(dir.path());
	Window window = findWindowOf(display, pid, std::chrono::seconds(20));
	if (window == None) {
		kill(pid, SIGKILL);
		waitpid(pid, nullptr, 0);
		XCloseDisplay(display);
		FAIL() << "no window appeared; stderr: " << readFileText(dir.file("stderr.txt"));
	}
	EXPECT_EQ(windowName(display, window), "Untitled");
	EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "screenshots"));
	EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "images"));
	EXPECT_NE(readFileText(dir.file("data/config.json")).find("\"title\" : \"Untitled\""), std::string::npos);

	sendCloseRequest(display, window);
	EXPECT_EQ(waitForExit(pid, std::chrono::seconds(20)), 0) << readFileText(dir.file("stderr.txt"));
	XCloseDisplay(display);
}

TEST(Program, TitleComesFromTheSettings) {
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr);
	TempDir dir;
	std::filesystem::create_directory(dir.path() / "data");
	writeFileText(dir.file("data/config.json"), "{\"title\": \"Endless Road\", \"resolution\": {\"x\": 200, \"y\": 100}}");
	pid_t pid = startGame(dir.path());
	Window window = findWindowOf(display, pid, std::chrono::seconds(20));
	ASSERT_NE(window, None) << readFileText(dir.file("stderr.txt"));
	EXPECT_EQ(windowName(display, window), "Endless Road");
	// The window opens at the configured 200 x 100; the game then keeps it square.
	XWindowAttributes attributes;
	pollUntil(
		[&] {
			XGetWindowAttributes(display, window, &attributes);
			return attributes.width == attributes.height;
		},
		10.0, shortPause);
	EXPECT_EQ(attributes.width, 100);
	EXPECT_EQ(attributes.height, 100);
	sendCloseRequest(display, window);
	EXPECT_EQ(waitForExit(pid, std::chrono::seconds(20)), 0);
	XCloseDisplay(display);
}

TEST(Program, FatalErrorReachesStandardErrorAndExitCode) {
	TempDir dir;
	std::filesystem::create_directory(dir.path() / "data");
	writeFileText(dir.file("data/config.json"), "{\"title\": ");
	pid_t pid = startGame(dir.path());
	int code = waitForExit(pid, std::chrono::seconds(20));
	EXPECT_NE(code, 0);
	EXPECT_NE(code, -1) << "the program must end, not hang";
	EXPECT_NE(code, 128 + SIGABRT) << "an error must not abort";
	// Once, and nothing else: the sink that raised it leaves the writing to the program's end.
	EXPECT_EQ(readFileText(dir.file("stderr.txt")),
		"Error: JSON parse failed: \"data/config.json\": * Line 1, Column 11\n"
		"  Syntax error: value, object or array expected.\n");
}

// The whole game with real input: menu, a drive off the road until the game over, back to the
// menu, and a clean exit.
TEST(Program, PlaysFromTheMenuToTheGameOverAndBack) {
	// Focus and pointer belong to the whole server: this test needs one nobody else uses.
	PrivateDisplay server;
	ASSERT_TRUE(server.ok()) << server.error;
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr);
	TempDir dir;
	pid_t pid = startGame(dir.path());
	Window window = findWindowOf(display, pid, std::chrono::seconds(20));
	ASSERT_NE(window, None) << readFileText(dir.file("stderr.txt"));
	const std::string id = std::to_string(window);
	// The first frames square the window: then the game is running.
	ASSERT_TRUE(waitForSquareWindow(display, window, std::chrono::seconds(30))) << "a windowed game keeps its window square";
	XWindowAttributes attributes;
	XGetWindowAttributes(display, window, &attributes);
	std::this_thread::sleep_for(std::chrono::milliseconds(500));
	const std::string centre = std::to_string(attributes.width / 2) + " " + std::to_string(attributes.height / 2);
	// Without a window manager the game may or may not have had the focus; after a known loss
	// and return, the first click inside only gives the input back (the engine's focus rule).
	focusAwayAndBack(display, window);
	xdo("mousemove --window " + id + " " + centre);
	clickLeft();
	std::this_thread::sleep_for(std::chrono::milliseconds(300));

	Picture menu = screenshot(dir.path());
	ASSERT_GT(menu.width, 0) << "no screenshot of the menu";
	EXPECT_GT(menu.share(titleYellow), 0.02) << "the menu's title";
	EXPECT_LE(runsAlongMiddleRow(menu), 64);

	clickLeft();
	xdo("mousedown 1");
	std::this_thread::sleep_for(std::chrono::seconds(2));
	Picture road = screenshot(dir.path());
	ASSERT_GT(road.width, 0);
	EXPECT_GT(road.share(heartRed), 0.005) << "the health hearts on the dashboard";
	EXPECT_LT(road.share(titleYellow), 0.005) << "the menu is gone";
	EXPECT_LE(runsAlongMiddleRow(road), 64) << "the 64 x 64 picture, enlarged";

	// Steer hard left with the button held: the road edge bites until no health is left.
	Picture over;
	pollUntil(
		[&] {
			for (int i = 0; i < 6; ++i) {
				xdo("mousemove_relative -- -400 0");
				std::this_thread::sleep_for(std::chrono::milliseconds(250));
			}
			over = screenshot(dir.path());
			return over.share(white) > 0.02;
		},
		60.0);
	xdo("mouseup 1");
	EXPECT_GT(over.share(white), 0.02) << "the game-over title";
	EXPECT_GT(over.share(heartRed), 0.005) << "\"Drove <n> km\" in red";

	// After the pause a click goes back to the menu.
	std::this_thread::sleep_for(std::chrono::seconds(1));
	xdo("mousemove --window " + id + " " + centre);
	clickLeft();
	std::this_thread::sleep_for(std::chrono::milliseconds(500));
	Picture back = screenshot(dir.path());
	EXPECT_GT(back.share(titleYellow), 0.02) << "the menu again";

	sendCloseRequest(display, window);
	EXPECT_EQ(waitForExit(pid, std::chrono::seconds(20)), 0) << readFileText(dir.file("stderr.txt"));
	// Warnings and errors are written there: a whole game of normal play has none.
	EXPECT_EQ(readFileText(dir.file("stderr.txt")), "");
	XCloseDisplay(display);
}

namespace {

// The width of the game's current top-level window (a fullscreen toggle makes a new one); 0 while
// it has none.
int gameWindowWidth(Display* display, pid_t pid) {
	Window window = findWindowOf(display, pid, std::chrono::seconds(1));
	XWindowAttributes attributes;
	if (window == None || !XGetWindowAttributes(display, window, &attributes)) {
		return 0;
	}
	return attributes.width;
}

// The game started on a server of the test's own, its window square and taking input.
struct RunningGame {
	PrivateDisplay server;
	Display* display = nullptr;
	TempDir dir;
	pid_t pid = -1;
	Window window = None;

	explicit RunningGame(const ProgramEnvironment& environment = {}) {
		if (!server.ok() || (display = openDisplay()) == nullptr) {
			return;
		}
		pid = startGame(dir.path(), environment);
		window = findWindowOf(display, pid, std::chrono::seconds(20));
		if (window != None && !waitForSquareWindow(display, window, std::chrono::seconds(30))) {
			window = None;
		}
	}
	~RunningGame() {
		if (pid > 0) {
			sendCloseRequest(display, findWindowOf(display, pid, std::chrono::seconds(1)));
			waitForExit(pid, std::chrono::seconds(20));
		}
		if (display != nullptr) {
			XCloseDisplay(display);
		}
	}
	std::string errors() const { return readFileText(dir.file("stderr.txt")); }
};

} // namespace

// The squared window sits in the middle of the screen, as the window made at the start did, and
// the pointer in the middle of it.
TEST(Program, FreshStartCentresTheSquaredWindowOnTheScreenAndThePointerInIt) {
	RunningGame game;
	ASSERT_NE(game.window, None) << game.server.error << game.errors();
	XWindowAttributes attributes;
	// Without a window manager the window's parent is the screen's root.
	const int screenWidth = DisplayWidth(game.display, DefaultScreen(game.display));
	const int screenHeight = DisplayHeight(game.display, DefaultScreen(game.display));
	const bool inTheMiddle = pollUntil(
		[&] {
			XGetWindowAttributes(game.display, game.window, &attributes);
			return std::abs(attributes.x - (screenWidth - attributes.width) / 2) <= 1
				&& std::abs(attributes.y - (screenHeight - attributes.height) / 2) <= 1;
		},
		10.0, shortPause);
	EXPECT_TRUE(inTheMiddle) << "a " << attributes.width << " x " << attributes.height << " window at " << attributes.x
							 << ", " << attributes.y << " of a " << screenWidth << " x " << screenHeight << " screen";
	ASSERT_EQ(attributes.width, attributes.height);
	int x = -1;
	int y = -1;
	const bool centred = pollUntil(
		[&] {
			Window root, child;
			int rootX, rootY;
			unsigned int mask;
			XQueryPointer(game.display, game.window, &root, &child, &rootX, &rootY, &x, &y, &mask);
			return std::abs(x - attributes.width / 2) <= 1 && std::abs(y - attributes.height / 2) <= 1;
		},
		10.0, shortPause);
	EXPECT_TRUE(centred) << "the pointer is at " << x << ", " << y << " of " << attributes.width << " x "
						 << attributes.height;
}

// F11 held down for two seconds toggles once; each later press toggles again; and the frames
// drawn after the toggles raise no GL error (Mesa reports them on standard error).
TEST(Program, HeldF11TogglesOnceAndEveryToggleLeavesGLQuiet) {
	RunningGame game(ProgramEnvironment{{"MESA_DEBUG", "1"}});
	ASSERT_NE(game.window, None) << game.server.error << game.errors();
	// After a known loss and return of the focus, the first click inside gives the input back.
	focusAwayAndBack(game.display, game.window);
	clickLeft();
	const int windowed = gameWindowWidth(game.display, game.pid);
	const int fullscreen = DisplayWidth(game.display, DefaultScreen(game.display));
	ASSERT_NE(windowed, fullscreen);

	std::vector<int> widths = {windowed};
	xdo("keydown F11");
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
	while (std::chrono::steady_clock::now() < end) {
		const int width = gameWindowWidth(game.display, game.pid);
		if (width > 0 && width != widths.back()) {
			widths.push_back(width);
		}
		shortPause();
	}
	xdo("keyup F11");
	EXPECT_EQ(widths, (std::vector<int>{windowed, fullscreen}));

	// Quick presses, the second after the time a hold would have shown its auto-repeat.
	for (int width : {windowed, fullscreen}) {
		std::this_thread::sleep_for(std::chrono::seconds(2));
		holdKey("F11");
		EXPECT_TRUE(pollUntil([&] { return gameWindowWidth(game.display, game.pid) == width; }, 10.0, shortPause))
			<< "a press toggles to " << width;
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(500));
	EXPECT_EQ(game.errors().find("User error"), std::string::npos) << game.errors();
}
