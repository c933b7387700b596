#pragma once

#include <functional>
#include <string>

struct GLFWwindow;

// False from a focus loss until the capture click; scenes are updated only while it is true.
extern bool windowFocused;

void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onCursorMove(GLFWwindow* window, double x, double y);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);
// The mouse-button callback only between a real focus loss and the next click inside the window.
void onCaptureClick(GLFWwindow* window, int button, int action, int mods);
void onFocus(GLFWwindow* window, int focused);
// A window-system error: held while a step of runWindowStep runs, otherwise a warning line.
void onWindowError(int code, const char* description);
// Runs a step of the windowing library that fails by returning false (its start, a window's
// making), holding the errors the library reports meanwhile. A failure raises a FernException
// "<failure> (<error>; <error>...)" (just <failure> when none was reported), which the program
// ends with as one error line; after a success the errors are written as warning lines.
void runWindowStep(const std::string& failure, const std::function<bool()>& step);

// Installs the key, button, cursor, scroll and focus callbacks, marks the input captured and
// follows the window's size (core/WindowSize.h); removeWindowCallbacks takes them away again.
void installWindowCallbacks(GLFWwindow* window);
void removeWindowCallbacks(GLFWwindow* window);
// After a window rebuild: the keys held now count as held on, so the new window's first report
// of one of them (its auto-repeat) is no new press. A press after a short while counts again.
void carryHeldKeys();
