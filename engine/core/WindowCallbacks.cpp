#include "core/WindowCallbacks.h"

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/WindowSize.h"

#include <GLFW/glfw3.h>
#include <set>
#include <vector>

bool windowFocused = true;

namespace {

// Set by a real focus loss; X11 delivers a focus gain to a window that never lost focus,
// which must not swap in the capture click.
bool focusWasLost = false;
// Set by the window's first focus gain. Without a window manager (Xvfb) a window mapped under
// the pointer is told of a loss and then a gain while it appears: a loss before the first gain
// is that, not the user leaving.
bool focusEverGained = false;

// Keys held down when the window was rebuilt. GLFW keeps key state per window, so the new window
// reports a held key's next auto-repeat as a fresh press. The release of a key let go during the
// rebuild reaches no window, so after a while a press of a carried key is a new press again: the
// auto-repeat delay of common systems (0.25 to 1 s) fits well inside the limit.
constexpr double HELD_KEY_CARRY_SECONDS = 1.5;
std::set<int> keysHeldIntoWindow;
double heldKeysCarriedUntil = 0.0;

// Where the library's errors go while a step of runWindowStep runs; null otherwise.
std::vector<std::string>* heldWindowErrors = nullptr;

// A press of a key held across the rebuild, while the hold can still be going on.
bool continuesHeldKey(int key) {
	return keysHeldIntoWindow.erase(key) != 0 && engineClock() <= heldKeysCarriedUntil;
}

void installInputCallbacks(GLFWwindow* window) {
	glfwSetKeyCallback(window, onKey);
	glfwSetMouseButtonCallback(window, onMouseButton);
	glfwSetCursorPosCallback(window, onCursorMove);
	glfwSetScrollCallback(window, onScroll);
}

void removeInputCallbacks(GLFWwindow* window) {
	glfwSetKeyCallback(window, nullptr);
	glfwSetMouseButtonCallback(window, nullptr);
	glfwSetCursorPosCallback(window, nullptr);
	glfwSetScrollCallback(window, nullptr);
}

// Captured: input callbacks on, the recorded cursor mode, scenes updated. Released: the
// callbacks off, a free cursor, scenes paused until the capture click.
void setCaptured(GLFWwindow* window, bool captured) {
	windowFocused = captured;
	focusWasLost = !captured;
	glfwSetInputMode(window, GLFW_CURSOR, captured ? cursorMode : GLFW_CURSOR_NORMAL);
	if (captured) {
		installInputCallbacks(window);
	} else {
		removeInputCallbacks(window);
	}
	Mouse::getInstance()->active = captured;
}

} // namespace

void onKey(GLFWwindow*, int key, int, int action, int mods) {
	Keyboard* keyboard = Keyboard::getInstance();
	keyboard->shift = (mods & 0x1) != 0;
	keyboard->control = (mods & 0x2) != 0;
	keyboard->alt = (mods & 0x4) != 0;
	keyboard->super = (mods & 0x8) != 0;
	if (action == GLFW_PRESS) {
		if (!continuesHeldKey(key)) {
			keyboard->keyDownListener(key);
		}
	} else if (action == GLFW_RELEASE) {
		keysHeldIntoWindow.erase(key);
		keyboard->keyUpListener(key);
	}
}

void onMouseButton(GLFWwindow*, int button, int action, int) {
	Mouse* mouse = Mouse::getInstance();
	if (action == GLFW_PRESS) {
		mouse->pressButton(button);
	} else if (action == GLFW_RELEASE) {
		mouse->releaseButton(button);
	}
}

void onCursorMove(GLFWwindow*, double x, double y) {
	Mouse* mouse = Mouse::getInstance();
	int w = 0;
	int h = 0;
	knownWindowSize(mainWindow, &w, &h);
	mouse->moveCursor(x, h - y);
}

void onScroll(GLFWwindow*, double, double yOffset) {
	Mouse::getInstance()->scrollDelta = yOffset;
}

void onCaptureClick(GLFWwindow* window, int, int, int) {
	int w = 0;
	int h = 0;
	knownWindowSize(window, &w, &h);
	double cx = 0.0;
	double cy = 0.0;
	glfwGetCursorPos(window, &cx, &cy);
	if (cx < 0.0 || cx > w || cy < 0.0 || cy > h) {
		return;
	}
	setCaptured(window, true);
}

void onFocus(GLFWwindow* window, int focused) {
	if (focused) {
		focusEverGained = true;
		if (focusWasLost) {
			glfwSetMouseButtonCallback(window, onCaptureClick);
		}
		return;
	}
	if (!focusEverGained) {
		return;
	}
	setCaptured(window, false);
}

void onWindowError(int code, const char* description) {
	const std::string text = description != nullptr ? description : "error " + std::to_string(code);
	if (heldWindowErrors != nullptr) {
		heldWindowErrors->push_back(text);
		return;
	}
	// Not raised: the library called us, and an exception must not pass through it.
	writeLogLine(LogLevel::Warning, "Window system: " + text);
}

void runWindowStep(const std::string& failure, const std::function<bool()>& step) {
	std::vector<std::string> errors;
	heldWindowErrors = &errors;
	bool succeeded = false;
	try {
		succeeded = step();
	} catch (...) {
		heldWindowErrors = nullptr;
		throw;
	}
	heldWindowErrors = nullptr;
	if (succeeded) {
		for (const std::string& error : errors) {
			onWindowError(0, error.c_str());
		}
		return;
	}
	std::string message = failure;
	for (size_t i = 0; i < errors.size(); ++i) {
		message += (i == 0 ? " (" : "; ") + errors[i];
	}
	throw FernException(errors.empty() ? message : message + ")");
}

void installWindowCallbacks(GLFWwindow* window) {
	// A new window starts captured; a loss recorded for an earlier window does not carry over.
	focusWasLost = false;
	focusEverGained = false;
	windowFocused = true;
	Mouse::getInstance()->active = true;
	installInputCallbacks(window);
	glfwSetWindowFocusCallback(window, onFocus);
	followWindowSize(window);
}

void carryHeldKeys() {
	keysHeldIntoWindow = Keyboard::getInstance()->keysDown;
	heldKeysCarriedUntil = engineClock() + HELD_KEY_CARRY_SECONDS;
}

void removeWindowCallbacks(GLFWwindow* window) {
	removeInputCallbacks(window);
	glfwSetWindowFocusCallback(window, nullptr);
	stopFollowingWindowSize(window);
}
