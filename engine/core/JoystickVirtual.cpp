/*
 * Drives the joystick state from the keyboard: each update sets five axes from key pairs and
 * presses or releases buttons keyed by GLFW key code rather than by controller index.
 */
#include "core/JoystickVirtual.h"

#include "core/Keyboard.h"

#include <GLFW/glfw3.h>

JoystickVirtual::JoystickVirtual() : keyboard(Keyboard::getInstance()) {
	name = "Virtual Joystick";
	initKeyMap();
}

void JoystickVirtual::initKeyMap() {
	// Each logical axis slot serves the axis of its own number.
	axisSlots = {0, 1, 2, 3, 4};

	axis1Positive = GLFW_KEY_S;
	axis1Negative = GLFW_KEY_W;
	axis0Negative = GLFW_KEY_A;
	axis0Positive = GLFW_KEY_D;
	axis3Positive = GLFW_KEY_K;
	axis3Negative = GLFW_KEY_I;
	axis4Negative = GLFW_KEY_J;
	axis4Positive = GLFW_KEY_L;
	axis2Negative = GLFW_KEY_Z;
	axis2Positive = GLFW_KEY_C;

	// Slot and key; slots 4, 5 and 9 keep whatever the controller layout gave them.
	static const int slotKeys[][2] = {{0, GLFW_KEY_KP_2}, {1, GLFW_KEY_KP_8}, {2, GLFW_KEY_KP_4}, {3, GLFW_KEY_KP_6},
		{6, GLFW_KEY_Q}, {7, GLFW_KEY_E}, {8, GLFW_KEY_SPACE}, {10, GLFW_KEY_ESCAPE}, {11, GLFW_KEY_S},
		{12, GLFW_KEY_W}, {13, GLFW_KEY_A}, {14, GLFW_KEY_D}};
	for (const auto& slotKey : slotKeys) {
		buttonSlots[slotKey[0]] = slotKey[1];
	}
}

void JoystickVirtual::update(Step*) {
	struct AxisKeys {
		int axis;
		int negative;
		int positive;
	};
	const AxisKeys axisKeys[] = {
		{1, axis1Negative, axis1Positive},
		{0, axis0Negative, axis0Positive},
		{3, axis3Negative, axis3Positive},
		{4, axis4Negative, axis4Positive},
		{2, axis2Negative, axis2Positive},
	};
	for (const AxisKeys& keys : axisKeys) {
		// Opposite keys cancel: A alone gives axis 0 the value -1, while A and D together give 0.
		float value = 0.0f;
		if (keyboard->keyDown(keys.negative)) {
			value -= 1.0f;
		}
		if (keyboard->keyDown(keys.positive)) {
			value += 1.0f;
		}
		axes[keys.axis] = value;
	}

	// Slots 4, 5 and 9 are never polled here.
	static const int mappedSlots[] = {6, 7, 1, 0, 2, 3, 8, 10, 12, 11, 13, 14};
	for (int slot : mappedSlots) {
		int key = buttonSlots[slot];
		// The key code doubles as the button number, so the pressed sets hold key codes; W and S
		// drive both axis 1 and slots 12 and 11.
		if (keyboard->keyDown(key)) {
			pressButton(key);
		} else {
			releaseButton(key);
		}
	}
}
