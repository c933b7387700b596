#pragma once

#include "core/Joystick.h"

class Keyboard;

// A joystick driven by keyboard keys: buttons are keyed by GLFW key code, and each of the five
// axes is -1, 0 or +1 from a negative and a positive key.
class JoystickVirtual : public Joystick {
public:
	Keyboard* keyboard = nullptr;

	int axis1Positive = 0;
	int axis1Negative = 0;
	int axis0Negative = 0;
	int axis0Positive = 0;
	int axis3Positive = 0;
	int axis3Negative = 0;
	int axis4Negative = 0;
	int axis4Positive = 0;
	int axis2Negative = 0;
	int axis2Positive = 0;

	JoystickVirtual();

	void initKeyMap();
	// Reads the keyboard instead of GLFW; leaves previousAxes alone. The step is ignored.
	void update(Step* step) override;
};
