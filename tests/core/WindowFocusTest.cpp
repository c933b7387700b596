#include "GLTest.h"
#include "Poll.h"
#include "PrivateDisplay.h"

#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/WindowCallbacks.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The focus protocol and real input, on an X server of the test's own (focus and the pointer are
// global to a server; see PrivateDisplay). Events are sent through X (xdotool, or focus changes
// between real windows) and reach the callbacks inside glfwPollEvents.

namespace {

std::vector<int> focusEvents;

// Records every focus event before the engine's own handler sees it.
void recordFocus(GLFWwindow* window, int focused) {
	focusEvents.push_back(focused);
	onFocus(window, focused);
}

// The callback a GLFW setter has installed, read by setting it again.
template <typename Callback>
Callback installed(GLFWwindow* window, Callback (*set)(GLFWwindow*, Callback)) {
	Callback current = set(window, nullptr);
	set(window, current);
	return current;
}

bool lastFocusIs(int focused) {
	return !focusEvents.empty() && focusEvents.back() == focused;
}

} // namespace

class WindowFocus : public ::testing::Test {
protected:
	static constexpr int W = 64;
	static constexpr int H = 64;

	void SetUp() override {
		display = std::make_unique<PrivateDisplay>();
		ASSERT_TRUE(display->ok()) << display->error;
		focusEvents.clear();
		openMainWindow();
	}

	void TearDown() override {
		if (other != nullptr) {
			glfwDestroyWindow(other);
		}
		mainWindow = nullptr;
		closeTestWindow(window);
		display.reset();
	}

	// Opens the window the way the engine does: cursor mode applied, then the callbacks; the
	// window takes focus as it opens and X reports that at a later poll.
	void openMainWindow() {
		title = "fern input " + std::to_string(getpid());
		window = openTestWindow(W, H);
		ASSERT_NE(window, nullptr) << openFailure();
		glfwSetWindowTitle(window, title.c_str());
		glfwSetWindowPos(window, 100, 100);
		mainWindow = window;
		glfwSetInputMode(window, GLFW_CURSOR, cursorMode);
		installWindowCallbacks(window);
		glfwSetWindowFocusCallback(window, recordFocus);
	}

	// A second window takes the focus from the main one.
	void focusOtherWindow() {
		if (other == nullptr) {
			glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
			other = glfwCreateWindow(32, 32, "fern other", nullptr, nullptr);
			ASSERT_NE(other, nullptr);
			glfwSetWindowPos(other, 400, 300);
		}
		glfwFocusWindow(other);
		ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_FALSE); })) << "no focus loss arrived";
	}

	// A real left click through X: the Mouse sees it pressed, then released.
	void clickAndExpectTheMouseSawIt(Mouse* mouse) {
		xdotool("mousedown 1");
		ASSERT_TRUE(pollEventsUntil([&] { return mouse->held.count(GLFW_MOUSE_BUTTON_LEFT) != 0; }));
		EXPECT_TRUE(mouse->leftJustPressed());
		xdotool("mouseup 1");
		ASSERT_TRUE(pollEventsUntil([&] { return mouse->leftJustReleased(); }));
		EXPECT_TRUE(mouse->held.empty());
	}

	void focusMainWindow() {
		glfwFocusWindow(window);
		ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_TRUE); })) << "no focus gain arrived";
	}

	void expectReleased() {
		EXPECT_EQ(installed(window, glfwSetKeyCallback), nullptr);
		EXPECT_EQ(installed(window, glfwSetCursorPosCallback), nullptr);
		EXPECT_EQ(installed(window, glfwSetScrollCallback), nullptr);
		EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
		EXPECT_EQ(cursorMode, GLFW_CURSOR_DISABLED) << "the recorded mode is kept for the capture";
		EXPECT_FALSE(windowFocused);
		EXPECT_FALSE(Mouse::getInstance()->active);
	}

	void expectCaptured() {
		EXPECT_EQ(installed(window, glfwSetKeyCallback), onKey);
		EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), onMouseButton);
		EXPECT_EQ(installed(window, glfwSetCursorPosCallback), onCursorMove);
		EXPECT_EQ(installed(window, glfwSetScrollCallback), onScroll);
		EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), cursorMode);
		EXPECT_TRUE(windowFocused);
		EXPECT_TRUE(Mouse::getInstance()->active);
	}

	std::unique_ptr<PrivateDisplay> display;
	GLFWwindow* window = nullptr;
	GLFWwindow* other = nullptr;
	std::string title;
};

TEST_F(WindowFocus, FirstFocusGainWithoutALossKeepsTheButtonCallbackAndTheFirstClick) {
	ASSERT_TRUE(pollEventsUntil([] { return !focusEvents.empty(); })) << "the new window's focus never arrived";
	EXPECT_EQ(focusEvents, std::vector<int>{GLFW_TRUE});
	expectCaptured();

	// The first click after start reaches the Mouse (the captured cursor holds the pointer).
	Mouse* mouse = Mouse::getInstance();
	ASSERT_NO_FATAL_FAILURE(clickAndExpectTheMouseSawIt(mouse));
}

TEST_F(WindowFocus, LossReleasesInputAndOnlyAClickInsideCapturesItAgain) {
	ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_TRUE); }));
	Mouse* mouse = Mouse::getInstance();
	onMouseButton(window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);

	focusOtherWindow();
	expectReleased();
	EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), nullptr);
	EXPECT_EQ(mouse->held.count(GLFW_MOUSE_BUTTON_RIGHT), 1u) << "held buttons stay until their release";

	focusMainWindow();
	EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), onCaptureClick);
	expectReleased();

	// A second loss before the capture click releases again, and the next gain waits for a click.
	focusOtherWindow();
	EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), nullptr);
	expectReleased();
	focusMainWindow();
	EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), onCaptureClick);

	// Clicks with the pointer outside the window capture nothing.
	struct Outside {
		double x, y;
	};
	const Outside outside[] = {{-5, 10}, {W + 5, 10}, {10, -5}, {10, H + 5}};
	for (const Outside& o : outside) {
		SCOPED_TRACE(testing::Message() << "pointer " << o.x << "," << o.y);
		glfwSetCursorPos(window, o.x, o.y);
		double cx = 0;
		double cy = 0;
		glfwGetCursorPos(window, &cx, &cy);
		ASSERT_EQ(cx, o.x);
		ASSERT_EQ(cy, o.y);
		onCaptureClick(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
		EXPECT_EQ(installed(window, glfwSetMouseButtonCallback), onCaptureClick);
		expectReleased();
	}

	// A real click inside captures: the press is swallowed, its release reaches the Mouse.
	glfwSetCursorPos(window, 32, 32);
	xdotool("click 1");
	ASSERT_TRUE(pollEventsUntil([] { return windowFocused; })) << "the capture click did not arrive";
	ASSERT_TRUE(pollEventsUntil([&] { return mouse->leftJustReleased(); }));
	expectCaptured();
	EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
	EXPECT_EQ(mouse->held.count(GLFW_MOUSE_BUTTON_LEFT), 0u);
	EXPECT_FALSE(mouse->leftJustPressed());
}

TEST_F(WindowFocus, ANewWindowStartsCapturedEvenAfterTheOldOneLostFocus) {
	ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_TRUE); }));
	focusOtherWindow();
	expectReleased();

	// Rebuild the window as the fullscreen toggle does; the new one takes focus as it opens.
	removeWindowCallbacks(window);
	mainWindow = nullptr;
	glfwDestroyWindow(window);
	window = nullptr;
	focusEvents.clear();
	openMainWindow();
	ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_TRUE); }));
	EXPECT_EQ(focusEvents, std::vector<int>{GLFW_TRUE});
	expectCaptured();
}

TEST_F(WindowFocus, RealKeysAndClicksReachKeyboardAndMouseThroughPolling) {
	// As a menu scene would: a free cursor.
	cursorMode = GLFW_CURSOR_NORMAL;
	glfwSetInputMode(window, GLFW_CURSOR, cursorMode);

	int status = -1;
	std::string id = runCommand("xdotool search --name '^" + title + "$'", &status);
	ASSERT_EQ(status, 0) << "window \"" << title << "\" not found";
	id = id.substr(0, id.find('\n'));
	xdotool("windowfocus --sync " + id);
	ASSERT_TRUE(pollEventsUntil([] { return lastFocusIs(GLFW_TRUE); }));
	expectCaptured();

	Keyboard* keyboard = Keyboard::getInstance();
	xdotool("keydown a");
	ASSERT_TRUE(pollEventsUntil([&] { return keyboard->keyDown(GLFW_KEY_A); }));
	EXPECT_TRUE(keyboard->keyJustDown(GLFW_KEY_A));
	keyboard->update(nullptr);
	EXPECT_FALSE(keyboard->keyJustDown(GLFW_KEY_A));
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_A));
	xdotool("keyup a");
	ASSERT_TRUE(pollEventsUntil([&] { return keyboard->keyJustUp(GLFW_KEY_A); }));
	EXPECT_FALSE(keyboard->keyDown(GLFW_KEY_A));

	xdotool("keydown shift");
	xdotool("key b");
	ASSERT_TRUE(pollEventsUntil([&] { return keyboard->keyJustUp(GLFW_KEY_B); }));
	EXPECT_TRUE(keyboard->shift);
	EXPECT_TRUE(keyboard->keyDown(GLFW_KEY_LEFT_SHIFT));
	xdotool("keyup shift");
	ASSERT_TRUE(pollEventsUntil([&] { return keyboard->keyJustUp(GLFW_KEY_LEFT_SHIFT); }));

	Mouse* mouse = Mouse::getInstance();
	xdotool("mousemove --window " + id + " 20 30");
	ASSERT_TRUE(pollEventsUntil([&] { return mouse->x == 20 && mouse->y == H - 30; }))
		<< "mouse at " << mouse->x << "," << mouse->y;
	ASSERT_NO_FATAL_FAILURE(clickAndExpectTheMouseSawIt(mouse));

	xdotool("click 4");
	ASSERT_TRUE(pollEventsUntil([&] { return mouse->scrollDelta != 0.0; }));
	EXPECT_EQ(mouse->scrollDelta, 1.0);
	mouse->update(nullptr);
	xdotool("click 5");
	ASSERT_TRUE(pollEventsUntil([&] { return mouse->scrollDelta != 0.0; }));
	EXPECT_EQ(mouse->scrollDelta, -1.0);
}
