#include "core/Mouse.h"

#include "core/Engine.h"

#include <GLFW/glfw3.h>
#include <algorithm>

Mouse* Mouse::getInstance() {
	static Mouse* instance = new Mouse();
	return instance;
}

bool Mouse::leftJustPressed() const {
	return justPressed.count(0) != 0;
}

bool Mouse::leftJustReleased() const {
	return justReleased.count(0) != 0;
}

void Mouse::pressButton(int button) {
	justPressed.insert(button);
	held.insert(button);
}

void Mouse::releaseButton(int button) {
	justReleased.insert(button);
	held.erase(button);
	justPressed.erase(button);
}

void Mouse::moveCursor(double rawX, double rawY) {
	if (!active) {
		return;
	}
	int w = 0;
	int h = 0;
	if (mainWindow != nullptr) {
		glfwGetWindowSize(mainWindow, &w, &h);
	}
	if (cursorMode == GLFW_CURSOR_DISABLED) {
		// A captured cursor reports virtual positions: move our own position by its deltas.
		x = std::clamp(x + rawX - lastRawX, 0.0, static_cast<double>(w));
		y = std::clamp(y + rawY - lastRawY, 0.0, static_cast<double>(h));
		lastRawX = rawX;
		lastRawY = rawY;
	} else {
		lastRawX = rawX;
		lastRawY = rawY;
		x = std::clamp(rawX, 0.0, static_cast<double>(w));
		y = std::clamp(rawY, 0.0, static_cast<double>(h));
	}
}

void Mouse::update(Step*) {
	justPressed.clear();
	justReleased.clear();
	scrollDelta = 0.0;
}
