#include "core/Engine.h"

#include "audio/Gain.h"
#include "audio/NodeOpenAL.h"
#include "content/Scenario.h"
#include "core/EngineSettings.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "core/WindowCallbacks.h"
#include "core/WindowSize.h"
#include "ui/NodeUI.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdlib>
#include <filesystem>
#include <iostream>

#ifdef _WIN32
extern "C" {
__declspec(dllexport) unsigned long NvOptimusEnablement = 0x00000001;
}
#endif

GLFWwindow* mainWindow = nullptr;
GLFWmonitor* selectedMonitor = nullptr;
std::string windowTitle = "Vantor2";
int cursorMode = GLFW_CURSOR_DISABLED;
FT_Library freeTypeLibrary = nullptr;

bool headsetPresent = false;
Headset::Description headsetDescription;
Headset::Handle headsetHandle = nullptr;

namespace {

std::function<void(int*, int*)>& windowSizeSource() {
	static std::function<void(int*, int*)> instance;
	return instance;
}

} // namespace

void mainWindowSize(int* width, int* height) {
	*width = 0;
	*height = 0;
	if (windowSizeSource()) {
		windowSizeSource()(width, height);
	} else {
		knownWindowSize(mainWindow, width, height);
	}
}

void resizeMainWindow(int width, int height) {
	glfwSetWindowSize(mainWindow, width, height);
	// Without a window manager the new size holds at once; with one it may come later, or
	// adjusted, through the size callback.
	refreshWindowSize(mainWindow);
}

void setWindowSizeSource(std::function<void(int*, int*)> source) {
	windowSizeSource() = std::move(source);
}

void startHeadset() {
	Headset::initialize();
	Headset::create(&headsetHandle);
	headsetDescription = Headset::getDescription(headsetHandle);
	headsetPresent = headsetDescription.type != 0;
}

int chooseVideoMode(const GLFWvidmode* modes, int count, int wantedWidth, int wantedHeight) {
	int best = -1;
	long long bestDifference = 0;
	long long wanted = static_cast<long long>(wantedWidth) + wantedHeight;
	for (int i = 0; i < count; ++i) {
		long long difference = std::llabs(static_cast<long long>(modes[i].width) + modes[i].height - wanted);
		if (best < 0 || difference < bestDifference) {
			best = i;
			bestDifference = difference;
		}
	}
	return best;
}

namespace {

void createDataFolders() {
	std::error_code ignored;
	for (const char* folder : {"data", "data/screenshots", "data/images"}) {
		std::filesystem::create_directory(folder, ignored);
	}
}

void loadSettings() {
	engineSettings.load("data/config.json");
	windowTitle = engineSettings.title;
	if (engineSettings.useLibOVR) {
		startHeadset();
	}
}

void startWindowing() {
	glfwSetErrorCallback(onWindowError);
	runWindowStep("The window system could not start", [] { return glfwInit() == GLFW_TRUE; });
}

void applySeedAndGains() {
	seedRandom(engineSettings.rngSeed);
	for (const auto& entry : engineSettings.gain) {
		if (entry.first == "master") {
			masterGain = entry.second;
		} else {
			categoryGain[entry.first] = entry.second;
		}
	}
}

void selectMonitor(GLFWmonitor** monitors, int monitorCount) {
	int index = std::min(engineSettings.monitor, monitorCount - 1);
	// A negative index would read before the list: take the primary monitor instead.
	if (index < 0) {
		index = 0;
	}
	engineSettings.monitor = index;
	selectedMonitor = monitors[index];
}

void openMainWindow() {
	mainWindow = createMainWindow();
	glfwMakeContextCurrent(mainWindow);
}

void startLibraries() {
	glewExperimental = GL_TRUE;
	GLenum glewStatus = glewInit();
	if (glewStatus != GLEW_OK) {
		std::cerr << "ERROR: " << glewGetErrorString(glewStatus) << std::endl;
		throw FernException("GLEW could not be initialised");
	}
	// GLEW's probing can leave a GL error behind; it is not ours.
	glGetError();

	if (FT_Init_FreeType(&freeTypeLibrary) != 0) {
		std::cerr << "Couldn't initialize FreeType library\n";
		throw FernException("Couldn't initialize FreeType library");
	}
}

} // namespace

void centreCursor() {
	int width = 0;
	int height = 0;
	knownWindowSize(mainWindow, &width, &height);
	glfwSetCursorPos(mainWindow, width / 2, height / 2);
	// Recorded even where the window has no focus yet to let the cursor move: nothing was reported
	// in this window, and a captured cursor reports nothing for a move the program makes. Steering
	// then reads straight ahead until the player moves.
	Mouse::getInstance()->recordCursorAt(width / 2, height / 2, height);
}

namespace {

// The mode that bounds the window's sides: the monitor's in a window, none in fullscreen, where
// the resolution only picks one of the monitor's video modes (chooseVideoMode) and a mode larger
// than the desktop's is a fair choice.
const GLFWvidmode* boundingMode(const GLFWvidmode* monitorMode) {
	return engineSettings.fullscreen ? nullptr : monitorMode;
}

} // namespace

void applyDefaultResolution(const GLFWvidmode* primaryMode, const GLFWvidmode* selectedMode) {
	if (engineSettings.resolution.x != 0 || engineSettings.resolution.y != 0) {
		return;
	}
	// The monitor can go between the monitor list and this query.
	if (primaryMode == nullptr) {
		throw FernException("monitor error");
	}
	// Nobody wrote these sides: they are fitted to the selected monitor without a word.
	const GLFWvidmode* bound = boundingMode(selectedMode);
	engineSettings.resolution.x = clampWindowSide(static_cast<int32_t>(primaryMode->width * 0.9), bound != nullptr ? bound->width : 0);
	engineSettings.resolution.y = clampWindowSide(static_cast<int32_t>(primaryMode->height * 0.9), bound != nullptr ? bound->height : 0);
}

int clampWindowSide(int wanted, int monitorSide) {
	const int largest = monitorSide > 0 ? std::min(monitorSide, MAX_WINDOW_SIDE) : MAX_WINDOW_SIDE;
	return std::clamp(wanted, MIN_WINDOW_SIDE, std::max(largest, MIN_WINDOW_SIDE));
}

void fitResolutionToMonitor(const GLFWvidmode* monitorMode) {
	const GLFWvidmode* bound = boundingMode(monitorMode);
	const int monitorWidth = bound != nullptr ? bound->width : 0;
	const int monitorHeight = bound != nullptr ? bound->height : 0;
	const int x = clampWindowSide(engineSettings.resolution.x, monitorWidth);
	const int y = clampWindowSide(engineSettings.resolution.y, monitorHeight);
	if (x == engineSettings.resolution.x && y == engineSettings.resolution.y) {
		return;
	}
	auto size = [](int width, int height) { return std::to_string(width) + " by " + std::to_string(height); };
	const std::string wanted = size(engineSettings.resolution.x, engineSettings.resolution.y);
	const std::string largest = size(clampWindowSide(MAX_WINDOW_SIDE, monitorWidth), clampWindowSide(MAX_WINDOW_SIDE, monitorHeight));
	// In memory only, as the 0 x 0 default: the file keeps what the player wrote.
	engineSettings.resolution.x = x;
	engineSettings.resolution.y = y;
	logWarning("Settings \"resolution\" " + wanted + " is out of range (" + size(MIN_WINDOW_SIDE, MIN_WINDOW_SIDE) + " to "
		+ largest + " on this monitor); using " + size(x, y));
}

namespace {

// Everything of the start-up from the monitor on, once the windowing library runs.
void startDisplay() {
	int monitorCount = 0;
	GLFWmonitor** monitors = glfwGetMonitors(&monitorCount);
	// The monitor check comes first: the 0 x 0 resolution reads the primary monitor's mode.
	if (monitors == nullptr || monitorCount < 1) {
		throw FernException("monitor error");
	}
	applySeedAndGains();
	selectMonitor(monitors, monitorCount);
	// The default is fitted to the selected monitor; only what the file says is warned about.
	applyDefaultResolution(glfwGetVideoMode(glfwGetPrimaryMonitor()), glfwGetVideoMode(selectedMonitor));
	fitResolutionToMonitor(glfwGetVideoMode(selectedMonitor));

	openMainWindow();
	startLibraries();
	centreCursor();
}

} // namespace

void engineInit() {
	createDataFolders();
	loadSettings();
	// Whichever step fails from here on (windowing, monitor, window, GLEW, FreeType), what did
	// start is taken down again before the error goes on: the caller never sees a half-started
	// engine.
	try {
		startWindowing();
		startDisplay();
	} catch (...) {
		engineShutdown();
		throw;
	}
	logInfo("*** Fern Initialization ***");
}

GLFWwindow* createMainWindow() {
	int width = engineSettings.resolution.x;
	int height = engineSettings.resolution.y;
	GLFWmonitor* fullscreenMonitor = nullptr;

	if (headsetPresent) {
		width = headsetDescription.resolution.w;
		height = headsetDescription.resolution.h;
	} else if (engineSettings.fullscreen) {
		int modeCount = 0;
		const GLFWvidmode* modes = glfwGetVideoModes(selectedMonitor, &modeCount);
		int chosen = chooseVideoMode(modes, modeCount, engineSettings.resolution.x, engineSettings.resolution.y);
		if (chosen >= 0) {
			width = modes[chosen].width;
			height = modes[chosen].height;
		}
		fullscreenMonitor = selectedMonitor;
	}

	GLFWwindow* window = nullptr;
	runWindowStep("some sort of window error?", [&] {
		window = glfwCreateWindow(width, height, windowTitle.c_str(), fullscreenMonitor, nullptr);
		if (window == nullptr) {
			glfwTerminate();
		}
		return window != nullptr;
	});

	if (fullscreenMonitor == nullptr) {
		int monitorX = 0;
		int monitorY = 0;
		glfwGetMonitorPos(selectedMonitor, &monitorX, &monitorY);
		const GLFWvidmode* mode = glfwGetVideoMode(selectedMonitor);
		if (mode != nullptr) {
			glfwSetWindowPos(window, monitorX + (mode->width - width) / 2, monitorY + (mode->height - height) / 2);
		}
	}

	glfwSetInputMode(window, GLFW_CURSOR, cursorMode);
	installWindowCallbacks(window);
	return window;
}

void engineShutdown() {
	// First, while the window's context still exists for their GL objects.
	Scenario::destroyDefaultAssets();
	// Released while the window's context still exists: the meshes and shaders delete their GL
	// objects.
	Transform::releaseIndicator();
	NodeUI::releaseShared();

	if (mainWindow != nullptr) {
		removeWindowCallbacks(mainWindow);
		glfwDestroyWindow(mainWindow);
		mainWindow = nullptr;
	}
	glfwTerminate();

	if (headsetPresent) {
		Headset::destroy(headsetHandle);
		Headset::shutdown();
		headsetHandle = nullptr;
		headsetPresent = false;
	}

	if (freeTypeLibrary != nullptr) {
		FT_Done_FreeType(freeTypeLibrary);
		freeTypeLibrary = nullptr;
	}

	closeOpenAL();
	logInfo("*** Fern Destruction ***");
}
