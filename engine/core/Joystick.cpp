/*
 * Polls GLFW joystick 0 on each update and turns its raw button states into pressed, just-down and
 * just-up sets keyed by the controller's own button index. Axis values are copied by index, and
 * the previous poll's values are kept beside them. The constructor picks a layout from the name
 * only when a controller is present at that moment.
 */
#include "core/Joystick.h"

#include <GLFW/glfw3.h>

Joystick::Joystick() {
	// Every slot starts unmapped, so with no controller at construction both tables stay all -1.
	buttonSlots.fill(-1);
	axisSlots.fill(-1);
	if (glfwJoystickPresent(joystickId) == GLFW_TRUE) {
		identifyController(glfwGetJoystickName(joystickId));
	}
}

void Joystick::identifyController(const char* reportedName) {
	if (reportedName == nullptr) {
		return;
	}
	name = reportedName;
	if (name == "Wireless Controller" || name == "PLAYSTATION(R)3 Controller") {
		initLayoutB();
	} else {
		initLayoutA();
	}
}

void Joystick::initLayoutA() {
	buttonSlots = {0, 3, 2, 1, 8, 9, 4, 5, 6, -1, 7, 11, 10, 12, 13};
	axisSlots = {0, 1, 2, 3, 4};
}

void Joystick::initLayoutB() {
	buttonSlots = {-1, -1, 3, 0, 4, 6, -1, -1, -1, 1, 7, -1, 5, -1, -1};
	axisSlots = {-1, -1, -1, -1, -1};
}

void Joystick::update(Step*) {
	int buttonCount = 0;
	const unsigned char* buttons = glfwGetJoystickButtons(joystickId, &buttonCount);
	int axisCount = 0;
	const float* axisValues = glfwGetJoystickAxes(joystickId, &axisCount);
	applyPoll(buttons, buttons != nullptr ? buttonCount : 0, axisValues, axisValues != nullptr ? axisCount : 0);
}

void Joystick::applyPoll(const unsigned char* buttons, int buttonCount, const float* axisValues, int axisCount) {
	for (int i = 0; i < buttonCount; ++i) {
		if (buttons[i] == GLFW_PRESS) {
			pressButton(i);
		} else if (buttons[i] == GLFW_RELEASE) {
			releaseButton(i);
		} else {
			// A state that is neither press nor release makes the button forget all three sets.
			clearButton(i);
		}
	}
	// The last poll's axes are kept before the fresh ones replace them; an axis missing from this
	// poll is dropped, not carried over.
	previousAxes = axes;
	axes.clear();
	for (int i = 0; i < axisCount; ++i) {
		axes[i] = axisValues[i];
	}
}

void Joystick::pressButton(int button) {
	justUp.erase(button);
	// A button already held stays pressed but loses its just-down edge, so just-down lasts a
	// single poll.
	if (pressed.count(button) == 0) {
		justDown.insert(button);
	} else {
		justDown.erase(button);
	}
	pressed.insert(button);
}

void Joystick::releaseButton(int button) {
	justUp.erase(button);
	// Releasing a button that was not held only clears a stale just-up.
	if (pressed.count(button) != 0) {
		pressed.erase(button);
		justDown.erase(button);
		justUp.insert(button);
	}
}

void Joystick::clearButton(int button) {
	pressed.erase(button);
	justDown.erase(button);
	justUp.erase(button);
}
