/*
 * Checks the keyboard, mouse and window-error state that the GLFW callbacks feed. onKey and
 * onMouseButton fill the held sets and the one-frame just-pressed and just-released sets, and each
 * update call clears only the latter, so an edge lasts until the frame ends. carryHeldKeys, with a
 * settable engine clock, covers keys held through a window rebuild. runWindowStep covers how
 * window errors are held during a step and turned into its failure. Keyboard and Mouse are reached
 * through getInstance, so every test here shares the same two objects.
 */
#include "core/Clock.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/WindowCallbacks.h"
#include "StreamCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

// Key and button events go through the real callbacks; the window argument is not used by them.

TEST(KeyboardState, KeyPressedAndReleasedBetweenFramesIsOnlyJustUp) {
	Keyboard* keyboard = Keyboard::getInstance();
	// Press and release both arrive before any update, as when a tap falls between two frames.
	onKey(nullptr, GLFW_KEY_A, 38, GLFW_PRESS, 0);
	onKey(nullptr, GLFW_KEY_A, 38, GLFW_RELEASE, 0);

	// The release leaves the key only just up: once the same frame has seen its release, the press
	// is not reported as just down.
	EXPECT_TRUE(keyboard->keyJustUp(GLFW_KEY_A));
	EXPECT_FALSE(keyboard->keyJustDown(GLFW_KEY_A));
	EXPECT_FALSE(keyboard->keyDown(GLFW_KEY_A));

	// update ends the frame and drops the just-up edge.
	keyboard->update(nullptr);
	EXPECT_FALSE(keyboard->keyJustUp(GLFW_KEY_A));
}

TEST(KeyboardState, PressedKeyIsDownAndJustDownUntilTheFrameEnds) {
	Keyboard* keyboard = Keyboard::getInstance();
	onKey(nullptr, GLFW_KEY_W, 25, GLFW_PRESS, 0);
	EXPECT_TRUE(keyboard->keyJustDown(GLFW_KEY_W));
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_W));
	EXPECT_FALSE(keyboard->keyJustUp(GLFW_KEY_W));

	// The end of the frame drops the press edge, but the key stays held.
	keyboard->update(nullptr);
	EXPECT_FALSE(keyboard->keyJustDown(GLFW_KEY_W));
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_W));
}

TEST(KeyboardState, RepeatsChangeNoSetsButCarryTheModifiers) {
	Keyboard* keyboard = Keyboard::getInstance();
	// D is pressed and its edge cleared first, so the repeats below start from a plain hold.
	onKey(nullptr, GLFW_KEY_D, 40, GLFW_PRESS, 0);
	keyboard->update(nullptr);

	struct Case {
		int mods;
		bool shift, control, alt, super;
	};
	const Case cases[] = {
		{GLFW_MOD_SHIFT, true, false, false, false},
		{GLFW_MOD_CONTROL, false, true, false, false},
		{GLFW_MOD_ALT, false, false, true, false},
		{GLFW_MOD_SUPER, false, false, false, true},
		{GLFW_MOD_SHIFT | GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER, true, true, true, true},
		{0, false, false, false, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.mods);
		// Each repeat overwrites all four modifier flags from its mods, so 0 clears them, while
		// keysDown and both just sets stay as they were.
		onKey(nullptr, GLFW_KEY_D, 40, GLFW_REPEAT, c.mods);
		EXPECT_EQ(keyboard->shift, c.shift);
		EXPECT_EQ(keyboard->control, c.control);
		EXPECT_EQ(keyboard->alt, c.alt);
		EXPECT_EQ(keyboard->super, c.super);
		EXPECT_EQ(keyboard->keysDown, std::set<int>{GLFW_KEY_D});
		EXPECT_TRUE(keyboard->justPressed.empty());
		EXPECT_TRUE(keyboard->justReleased.empty());
	}

	// A release carries modifiers too.
	onKey(nullptr, GLFW_KEY_D, 40, GLFW_RELEASE, GLFW_MOD_ALT);
	// The release's mods set alt, and the release still counts as a just-up edge.
	EXPECT_TRUE(keyboard->alt);
	EXPECT_TRUE(keyboard->keyJustUp(GLFW_KEY_D));
}

TEST(KeyboardState, UpdateClearsOnlyTheJustSets) {
	Keyboard* keyboard = Keyboard::getInstance();
	// Shift is pressed with its own modifier, so the shift flag is still set after update.
	onKey(nullptr, GLFW_KEY_LEFT_SHIFT, 50, GLFW_PRESS, GLFW_MOD_SHIFT);
	onKey(nullptr, GLFW_KEY_B, 56, GLFW_PRESS, GLFW_MOD_SHIFT);
	onKey(nullptr, GLFW_KEY_B, 56, GLFW_RELEASE, GLFW_MOD_SHIFT);

	// update keeps the held set and the modifier flags; only B's press and release edges go.
	keyboard->update(nullptr);
	EXPECT_EQ(keyboard->keysDown, std::set<int>{GLFW_KEY_LEFT_SHIFT});
	EXPECT_TRUE(keyboard->justPressed.empty());
	EXPECT_TRUE(keyboard->justReleased.empty());
	EXPECT_TRUE(keyboard->shift);
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_LEFT_SHIFT));
}

// GLFW keeps key state per window: a rebuilt window reports the next auto-repeat of a key held
// through the rebuild as a press of its own.
TEST(KeyboardState, KeyHeldThroughAWindowRebuildIsOneHoldAndALaterPressCountsAgain) {
	double now = 10.0;
	// The engine clock is made settable so the test decides how long after the rebuild each event
	// arrives.
	setEngineClock([&now] { return now; });
	Keyboard* keyboard = Keyboard::getInstance();
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_PRESS, 0);
	keyboard->update(nullptr);
	// carryHeldKeys marks the keys down at this moment as held through a window rebuild.
	carryHeldKeys();

	now += 0.66;
	// 0.66 seconds later the new window reports the held F11 as a press; it is taken as the same
	// hold, so there is no just-down edge.
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_PRESS, 0);
	EXPECT_FALSE(keyboard->keyJustDown(GLFW_KEY_F11)) << "the held key's auto-repeat in the new window";
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_F11));
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_REPEAT, 0);
	EXPECT_FALSE(keyboard->keyJustDown(GLFW_KEY_F11));
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_RELEASE, 0);
	EXPECT_TRUE(keyboard->keyJustUp(GLFW_KEY_F11));
	keyboard->update(nullptr);
	// Once released, the carried hold is over, so a new press gets its edge.
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_PRESS, 0);
	EXPECT_TRUE(keyboard->keyJustDown(GLFW_KEY_F11)) << "after the release a press is a press";
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_RELEASE, 0);
	keyboard->update(nullptr);

	// Let go during the rebuild, the key's release reached no window: once a hold would have shown
	// its auto-repeat, a press is the player's next one.
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_PRESS, 0);
	// F11 is carried again, but this time its release happened during the rebuild and reached no
	// window.
	keyboard->update(nullptr);
	carryHeldKeys();
	now += 2.0;
	// Two seconds on, unlike the 0.66 seconds above, the press is taken as the player's next one.
	onKey(nullptr, GLFW_KEY_F11, 95, GLFW_PRESS, 0);
	EXPECT_TRUE(keyboard->keyJustDown(GLFW_KEY_F11));
	// Keys pressed only after the rebuild are not held ones.
	carryHeldKeys();
	// G was not down at the carry, so its first press is a press.
	onKey(nullptr, GLFW_KEY_G, 42, GLFW_PRESS, 0);
	EXPECT_TRUE(keyboard->keyJustDown(GLFW_KEY_G));
	// The real clock is restored so later tests do not see the frozen time.
	setEngineClock(nullptr);
}

TEST(MouseState, ButtonPressedAndReleasedBetweenFramesIsOnlyJustReleased) {
	Mouse* mouse = Mouse::getInstance();
	// A button press is just pressed and held at once, with no update needed.
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
	EXPECT_TRUE(mouse->leftJustPressed());
	EXPECT_EQ(mouse->held, std::set<int>{GLFW_MOUSE_BUTTON_LEFT});

	// The release moves the button from held to just released and drops its just-pressed edge in
	// the same frame.
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
	EXPECT_TRUE(mouse->leftJustReleased());
	EXPECT_FALSE(mouse->leftJustPressed());
	EXPECT_TRUE(mouse->held.empty());

	// Anything but press or release is ignored.
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_REPEAT, 0);
	EXPECT_TRUE(mouse->held.empty());
	EXPECT_EQ(mouse->justPressed, std::set<int>{});
}

TEST(MouseState, UpdateClearsJustSetsAndScrollButKeepsHeldAndPosition) {
	Mouse* mouse = Mouse::getInstance();
	// The position is set directly; update must leave it alone.
	mouse->x = 12.5;
	mouse->y = 7.0;
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, 0);
	onMouseButton(nullptr, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_RELEASE, 0);
	onScroll(nullptr, 3.0, 1.0);
	// After two scrolls in one frame scrollDelta holds the last y offset, -2, not the sum -1.
	onScroll(nullptr, 0.0, -2.0);
	EXPECT_EQ(mouse->scrollDelta, -2.0) << "the latest scroll of the frame wins";

	// update resets scrollDelta and the just sets; the right button, pressed and never released,
	// stays held.
	mouse->update(nullptr);
	EXPECT_EQ(mouse->scrollDelta, 0.0);
	EXPECT_TRUE(mouse->justPressed.empty());
	EXPECT_TRUE(mouse->justReleased.empty());
	EXPECT_EQ(mouse->held, std::set<int>{GLFW_MOUSE_BUTTON_RIGHT});
	EXPECT_EQ(mouse->x, 12.5);
	EXPECT_EQ(mouse->y, 7.0);
}

TEST(WindowError, EachErrorOutsideAStepIsAWarningLine) {
	StreamCapture err(std::cerr);
	// Outside runWindowStep each error is written at once as a warning line; with a null
	// description the line shows the numeric code instead, here GLFW_INVALID_ENUM's 65539.
	onWindowError(GLFW_PLATFORM_ERROR, "X11: Failed to open display");
	onWindowError(GLFW_INVALID_ENUM, nullptr);
	EXPECT_EQ(err.text(), "Warning: Window system: X11: Failed to open display\nWarning: Window system: error 65539\n");
}

// The errors the library reports during a step that fails are the step's error, written once by
// whoever ends the program with it; during a step that works they are warnings as ever.
TEST(WindowError, AStepHoldsItsErrorsForItsFailure) {
	// Each case gives the reports made inside the step, whether the step succeeds, the exception
	// text expected and what standard error shows.
	const struct {
		const char* name;
		std::vector<const char*> reports;
		bool succeeds;
		const char* raised;
		const char* written;
	} cases[] = {
		{"fails with one error", {"X11: The DISPLAY environment variable is missing"}, false,
			"could not start (X11: The DISPLAY environment variable is missing)", ""},
		{"fails with two", {"first", "second"}, false, "could not start (first; second)", ""},
		{"fails with none", {}, false, "could not start", ""},
		{"works with one", {"late"}, true, nullptr, "Warning: Window system: late\n"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		StreamCapture err(std::cerr);
		std::string raised;
		try {
			// A failing step throws with its message and the held reports in parentheses joined by
			// semicolons, or the bare message with none held, and writes nothing to standard
			// error.
			runWindowStep("could not start", [&] {
				for (const char* report : c.reports) {
					onWindowError(GLFW_PLATFORM_ERROR, report);
				}
				return c.succeeds;
			});
		} catch (const FernException& e) {
			raised = e.what();
		}
		EXPECT_EQ(raised, c.raised != nullptr ? c.raised : "");
		EXPECT_EQ(err.text(), c.written);
		// The hold ends with the step.
		onWindowError(GLFW_PLATFORM_ERROR, "after");
		// An error after the step is written straight away, so the hold does not outlast the step.
		EXPECT_EQ(err.text(), std::string(c.written) + "Warning: Window system: after\n");
	}
}
