/*
 * Checks how Joystick turns a controller's polled buttons and axes into a held set, one-poll edge
 * sets and axis maps. It also checks how the reported controller name picks a button and axis slot
 * layout, and how JoystickVirtual fills the same slots and sets from keyboard keys. applyPoll is
 * fed button and axis arrays directly, so no controller is needed; only the first test goes
 * through real GLFW, and only with none plugged in. The virtual joystick reads the shared
 * Keyboard, so its tests drive keys through onKey and call the keyboard's update to end each
 * frame.
 */
#include "core/Joystick.h"
#include "core/JoystickVirtual.h"
#include "core/Keyboard.h"
#include "core/WindowCallbacks.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

using Buttons = std::array<int32_t, Joystick::BUTTON_SLOT_COUNT>;
using Axes = std::array<int32_t, Joystick::AXIS_SLOT_COUNT>;

namespace {

// Every slot -1: no controller button or axis stands behind it.
const Buttons NO_BUTTONS = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const Axes NO_AXES = {-1, -1, -1, -1, -1};
// Layout tables of 15 button slots and 5 axis slots; each entry is a controller button or axis
// index, or -1 where the layout has none.
const Buttons LAYOUT_A_BUTTONS = {0, 3, 2, 1, 8, 9, 4, 5, 6, -1, 7, 11, 10, 12, 13};
const Axes LAYOUT_A_AXES = {0, 1, 2, 3, 4};
const Buttons LAYOUT_B_BUTTONS = {-1, -1, 3, 0, 4, 6, -1, -1, -1, 1, 7, -1, 5, -1, -1};

// One poll of a controller with the given button states (GLFW_PRESS / GLFW_RELEASE).
void poll(Joystick& joystick, std::vector<unsigned char> buttons, std::vector<float> axes = {}) {
	// Passes the two vectors as one raw poll, with their sizes cast to int as applyPoll takes
	// them.
	joystick.applyPoll(buttons.data(), static_cast<int>(buttons.size()), axes.data(), static_cast<int>(axes.size()));
}

} // namespace

TEST(Joystick, WithoutAControllerUnderRealGlfwNothingIsMapped) {
	// GLFW must be initialised before the first joystick slot can be queried; a plugged-in
	// controller skips the test rather than failing it, since only the no-controller defaults are
	// checked.
	ASSERT_EQ(glfwInit(), GLFW_TRUE);
	if (glfwJoystickPresent(GLFW_JOYSTICK_1)) {
		glfwTerminate();
		GTEST_SKIP() << "a real controller is plugged in";
	}
	Joystick joystick;
	// With nothing plugged in, the id stays 0, the name is the fallback text and every slot is -1.
	EXPECT_EQ(joystick.joystickId, 0);
	EXPECT_EQ(joystick.name, "No controller found");
	EXPECT_EQ(joystick.buttonSlots, NO_BUTTONS);
	EXPECT_EQ(joystick.axisSlots, NO_AXES);

	// update without a controller leaves the button set and both axis maps empty.
	joystick.update(nullptr);
	EXPECT_TRUE(joystick.pressed.empty());
	EXPECT_TRUE(joystick.axes.empty());
	EXPECT_TRUE(joystick.previousAxes.empty());
	glfwTerminate();
}

TEST(Joystick, LayoutIsChosenByTheExactControllerName) {
	struct Case {
		const char* reported;
		const char* name;
		Buttons buttons;
		Axes axes;
	};
	// Only the two exact names shown pick layout B, which has no axis slots; any other name, even
	// one differing only in case or by a trailing space, gets layout A.
	const Case cases[] = {
		{"Wireless Controller", "Wireless Controller", LAYOUT_B_BUTTONS, NO_AXES},
		{"PLAYSTATION(R)3 Controller", "PLAYSTATION(R)3 Controller", LAYOUT_B_BUTTONS, NO_AXES},
		{"Microsoft PC-joystick driver", "Microsoft PC-joystick driver", LAYOUT_A_BUTTONS, LAYOUT_A_AXES},
		{"wireless controller", "wireless controller", LAYOUT_A_BUTTONS, LAYOUT_A_AXES},
		{"Wireless Controller ", "Wireless Controller ", LAYOUT_A_BUTTONS, LAYOUT_A_AXES},
		{"Xbox Wireless Controller", "Xbox Wireless Controller", LAYOUT_A_BUTTONS, LAYOUT_A_AXES},
		// A name query that fails means there is no controller.
		{nullptr, "No controller found", NO_BUTTONS, NO_AXES},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Joystick joystick;
		// The name is passed as GLFW would report it; null stands for a failed query.
		joystick.identifyController(c.reported);
		EXPECT_EQ(joystick.name, c.name);
		EXPECT_EQ(joystick.buttonSlots, c.buttons);
		EXPECT_EQ(joystick.axisSlots, c.axes);
	}
}

TEST(Joystick, EdgesLastExactlyOnePoll) {
	Joystick joystick;
	const unsigned char P = GLFW_PRESS;
	const unsigned char R = GLFW_RELEASE;

	// Button 1 held for three polls, released at the fourth; button 0 never pressed.
	struct Expected {
		std::set<int> pressed, justDown, justUp;
	};
	// Expected sets after each of the five polls: an edge shows only on the poll where the state
	// changed.
	const Expected afterPoll[] = {
		{{1}, {1}, {}},
		{{1}, {}, {}},
		{{1}, {}, {}},
		{{}, {}, {1}},
		{{}, {}, {}},
	};
	// Each poll gives button 0 then button 1; button 0 stays released throughout.
	const std::vector<unsigned char> states[] = {{R, P}, {R, P}, {R, P}, {R, R}, {R, R}};
	for (size_t i = 0; i < 5; ++i) {
		SCOPED_TRACE(testing::Message() << "poll " << i + 1);
		poll(joystick, states[i]);
		EXPECT_EQ(joystick.pressed, afterPoll[i].pressed);
		EXPECT_EQ(joystick.justDown, afterPoll[i].justDown);
		EXPECT_EQ(joystick.justUp, afterPoll[i].justUp);
	}
}

TEST(Joystick, UnknownButtonStateClearsTheButton) {
	Joystick joystick;
	poll(joystick, {GLFW_PRESS});
	// 7 is neither GLFW_PRESS nor GLFW_RELEASE: the button silently leaves the held set, with no
	// justUp edge.
	poll(joystick, {7});
	EXPECT_TRUE(joystick.pressed.empty());
	EXPECT_TRUE(joystick.justDown.empty());
	EXPECT_TRUE(joystick.justUp.empty()) << "a cleared button never reports a release";
}

TEST(Joystick, AxesKeepThePreviousPollAndAnUnpluggedControllerKeepsItsButtons) {
	Joystick joystick;
	poll(joystick, {GLFW_PRESS}, {0.5f, -1.0f});
	// This poll reports a single axis: axes keeps only that one, while previousAxes takes the
	// whole earlier map, including axis 1, which is now gone.
	poll(joystick, {GLFW_PRESS}, {0.25f});
	EXPECT_EQ(joystick.axes, (std::map<int, float>{{0, 0.25f}}));
	EXPECT_EQ(joystick.previousAxes, (std::map<int, float>{{0, 0.5f}, {1, -1.0f}}));

	poll(joystick, {GLFW_RELEASE});
	ASSERT_EQ(joystick.justUp, std::set<int>{0});
	// A poll with no buttons, as from an unplugged controller, leaves the button sets from the
	// last poll; the axis maps end empty because neither this poll nor the one before reported
	// axes.
	joystick.applyPoll(nullptr, 0, nullptr, 0);
	EXPECT_EQ(joystick.justUp, std::set<int>{0}) << "no buttons reported: the sets stay as they were";
	EXPECT_TRUE(joystick.axes.empty());
	EXPECT_TRUE(joystick.previousAxes.empty());
}

TEST(JoystickVirtual, MapsKeysToSlotsAndKeepsTheControllerLayoutElsewhere) {
	JoystickVirtual joystick;
	EXPECT_EQ(joystick.name, "Virtual Joystick");
	EXPECT_EQ(joystick.keyboard, Keyboard::getInstance());
	// The virtual joystick starts with layout A's axis slots.
	EXPECT_EQ(joystick.axisSlots, LAYOUT_A_AXES);
	// Slots 4, 5 and 9 keep the (absent) controller's -1.
	const Buttons expected = {GLFW_KEY_KP_2, GLFW_KEY_KP_8, GLFW_KEY_KP_4, GLFW_KEY_KP_6, -1, -1, GLFW_KEY_Q, GLFW_KEY_E,
		GLFW_KEY_SPACE, -1, GLFW_KEY_ESCAPE, GLFW_KEY_S, GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_D};
	EXPECT_EQ(joystick.buttonSlots, expected);
	// The slots hold raw GLFW key codes, and these two checks pin the numbers.
	EXPECT_EQ(expected[0], 322);
	EXPECT_EQ(expected[10], 256);

	// Over a real controller's layout the three unmapped slots keep its values.
	joystick.initLayoutA();
	joystick.initKeyMap();
	EXPECT_EQ(joystick.buttonSlots[4], 8);
	EXPECT_EQ(joystick.buttonSlots[5], 9);
	EXPECT_EQ(joystick.buttonSlots[9], -1);
	EXPECT_EQ(joystick.buttonSlots[8], GLFW_KEY_SPACE);
}

TEST(JoystickVirtual, AxesFollowTheHeldKeys) {
	Keyboard* keyboard = Keyboard::getInstance();
	JoystickVirtual joystick;
	struct Case {
		std::vector<int> keys;
		std::map<int, float> axes;
	};
	// Axis 0 follows A/D, 1 follows W/S, 2 follows Z/C, 3 follows I/K and 4 follows J/L; the first
	// key of a pair gives -1, the second +1, both together 0, and all five axes appear in every
	// case.
	const Case cases[] = {
		{{}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_A, GLFW_KEY_D}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_A}, {{0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_D}, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_W}, {{0, 0}, {1, -1}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_S, GLFW_KEY_D}, {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_Z}, {{0, 0}, {1, 0}, {2, -1}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_C}, {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}},
		{{GLFW_KEY_I}, {{0, 0}, {1, 0}, {2, 0}, {3, -1}, {4, 0}}},
		{{GLFW_KEY_K}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 0}}},
		{{GLFW_KEY_J}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, -1}}},
		{{GLFW_KEY_L, GLFW_KEY_W, GLFW_KEY_S}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
	};
	// A previousAxes value set beforehand must survive every update.
	joystick.previousAxes = {{7, 0.5f}};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "case with " << c.keys.size() << " keys, first "
		                                << (c.keys.empty() ? 0 : c.keys[0]));
		for (int key : c.keys) {
			// Keys go through the real key callback so the shared Keyboard sees them held.
			onKey(nullptr, key, 0, GLFW_PRESS, 0);
		}
		joystick.update(nullptr);
		EXPECT_EQ(joystick.axes, c.axes);
		for (int key : c.keys) {
			onKey(nullptr, key, 0, GLFW_RELEASE, 0);
		}
		// The keyboard's update after the releases keeps any edge from leaking into the next case.
		keyboard->update(nullptr);
	}
	EXPECT_EQ(joystick.previousAxes, (std::map<int, float>{{7, 0.5f}})) << "the keyboard joystick has no previous poll";
}

TEST(JoystickVirtual, ButtonsAreKeyedByKeyCodeWithOnePollEdges) {
	Keyboard* keyboard = Keyboard::getInstance();
	JoystickVirtual joystick;
	// Slot 8 holds a key code, and the button sets use that key code as the button's id.
	const int jump = joystick.buttonSlots[8];
	ASSERT_EQ(jump, GLFW_KEY_SPACE);

	onKey(nullptr, GLFW_KEY_SPACE, 65, GLFW_PRESS, 0);
	joystick.update(nullptr);
	EXPECT_EQ(joystick.pressed, std::set<int>{GLFW_KEY_SPACE});
	EXPECT_EQ(joystick.justDown, std::set<int>{GLFW_KEY_SPACE});
	keyboard->update(nullptr);

	// After the keyboard's frame ends, the next joystick update shows the key only as held.
	joystick.update(nullptr);
	EXPECT_EQ(joystick.pressed.count(jump), 1u);
	EXPECT_TRUE(joystick.justDown.empty());

	onKey(nullptr, GLFW_KEY_SPACE, 65, GLFW_RELEASE, 0);
	joystick.update(nullptr);
	EXPECT_TRUE(joystick.pressed.empty());
	EXPECT_EQ(joystick.justUp, std::set<int>{GLFW_KEY_SPACE});
	keyboard->update(nullptr);
	joystick.update(nullptr);
	EXPECT_TRUE(joystick.justUp.empty());

	// Keys outside the map are no buttons; a key tapped between two polls is never seen.
	onKey(nullptr, GLFW_KEY_X, 53, GLFW_PRESS, 0);
	onKey(nullptr, GLFW_KEY_Q, 24, GLFW_PRESS, 0);
	onKey(nullptr, GLFW_KEY_Q, 24, GLFW_RELEASE, 0);
	joystick.update(nullptr);
	EXPECT_TRUE(joystick.pressed.empty());
	EXPECT_TRUE(joystick.justDown.empty());
	EXPECT_TRUE(joystick.justUp.empty());
}
