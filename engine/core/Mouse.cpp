/*
 * Implements the mouse singleton: window callbacks feed presses, releases and cursor reports, the
 * frame loop's update clears the per-frame state, and the position stays clamped to the window's
 * last known size.
 */
#include "core/Mouse.h"

#include "core/Engine.h"
#include "core/PressedSet.h"
#include "core/WindowSize.h"

#include <GLFW/glfw3.h>
#include <algorithm>

Mouse* Mouse::getInstance() {
	static Mouse* instance = new Mouse();
	return instance;
}

bool Mouse::leftJustPressed() const {
	// Button code 0 is GLFW's left button.
	return justPressed.count(0) != 0;
}

bool Mouse::leftJustReleased() const {
	return justReleased.count(0) != 0;
}

void Mouse::pressButton(int button) {
	PressedSet::press(button, held, justPressed);
}

void Mouse::releaseButton(int button) {
	PressedSet::release(button, held, justPressed, justReleased);
}

void Mouse::moveCursor(double rawX, double rawY) {
	if (!active) {
		return;
	}
	int w = 0;
	int h = 0;
	knownWindowSize(mainWindow, &w, &h);
	// A captured cursor reports virtual positions: move our own position by its deltas.
	const bool captured = cursorMode == GLFW_CURSOR_DISABLED;
	// Captured example: x 100, lastRawX 1000 and rawX 1010 give x 110; a free cursor takes rawX as
	// it is.
	x = std::clamp(captured ? x + rawX - lastRawX : rawX, 0.0, static_cast<double>(w));
	y = std::clamp(captured ? y + rawY - lastRawY : rawY, 0.0, static_cast<double>(h));
	lastRawX = rawX;
	lastRawY = rawY;
}

void Mouse::recordCursorAt(double windowX, double windowY, int height) {
	lastRawX = windowX;
	// Flips y to the bottom-left origin: height 600 and windowY 100 give 500.
	lastRawY = height - windowY;
}

void Mouse::update(Step*) {
	PressedSet::clearJust(justPressed, justReleased);
	scrollDelta = 0.0;
}
