#pragma once

#include "core/NodeUpdatable.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

// Polls GLFW joystick 0. Logical button and axis slots map to the controller's own indices
// through one of two layouts, chosen once by the controller's name.
class Joystick : public NodeUpdatable {
public:
	static constexpr int BUTTON_SLOT_COUNT = 15;
	static constexpr int AXIS_SLOT_COUNT = 5;

	// Button index serving each logical slot, -1 where the slot has no button.
	std::array<int32_t, BUTTON_SLOT_COUNT> buttonSlots;
	// Axis index serving each logical slot, -1 where the slot has no axis.
	std::array<int32_t, AXIS_SLOT_COUNT> axisSlots;
	int32_t joystickId = 0;
	std::string name = "No controller found";
	// Edges last exactly one poll: they come from two consecutive polls.
	std::set<int> pressed;
	std::set<int> justDown;
	std::set<int> justUp;
	std::map<int, float> axes;
	std::map<int, float> previousAxes;

	Joystick();

	// Polls the controller; the step is ignored.
	void update(Step* step) override;

	void pressButton(int button);
	void releaseButton(int button);
	void clearButton(int button);

	void initLayoutA();
	void initLayoutB();

	// Picks the layout for the name GLFW reports; null means there is no controller after all.
	void identifyController(const char* reportedName);
	// Applies one poll: button states and axis values indexed from 0 (null/0 when none).
	void applyPoll(const unsigned char* buttons, int buttonCount, const float* axisValues, int axisCount);
};
