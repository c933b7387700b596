#include "GLTest.h"
#include "Poll.h"

#include "core/Engine.h"
#include "core/Mouse.h"
#include "core/WindowCallbacks.h"


// Cursor events through onCursorMove against a real window's size. The window is hidden and
// not square, so a swapped width and height or a missing y flip shows; a hidden window never
// takes focus from the other tests sharing the display.
class MouseCursor : public ::testing::Test {
protected:
	static constexpr int W = 120;
	static constexpr int H = 80;

	void SetUp() override {
		window = openTestWindow(W, H, false);
		ASSERT_NE(window, nullptr) << openFailure();
		ASSERT_EQ(windowSize(window), std::make_pair(W, H));
		mainWindow = window;
		mouse = Mouse::getInstance();
	}

	void TearDown() override {
		mainWindow = nullptr;
		closeTestWindow(window);
		cursorMode = GLFW_CURSOR_DISABLED;
	}

	struct CursorCase {
		double rawX, rawY;   // as GLFW reports them: origin top-left
		double x, y;         // expected: origin bottom-left, inside the window
	};

	// Reports each raw position in turn and checks where the mouse is after it.
	void expectMoves(std::initializer_list<CursorCase> moves) {
		for (const CursorCase& c : moves) {
			SCOPED_TRACE(testing::Message() << "raw " << c.rawX << "," << c.rawY);
			onCursorMove(window, c.rawX, c.rawY);
			EXPECT_EQ(mouse->x, c.x);
			EXPECT_EQ(mouse->y, c.y);
		}
	}

	GLFWwindow* window = nullptr;
	Mouse* mouse = nullptr;
};

TEST_F(MouseCursor, NormalModeFlipsYAndClampsToTheWindow) {
	cursorMode = GLFW_CURSOR_NORMAL;
	expectMoves({
		{30, 20, 30, 60},
		{0, 0, 0, 80},
		{120, 80, 120, 0},
		{-5, 20, 0, 60},      // left of the window
		{125, 20, 120, 60},   // right of it
		{30, 95, 30, 0},      // below it
		{30, -10, 30, 80},    // above it
		{-40, -40, 0, 80},
	});
}

TEST_F(MouseCursor, CapturedModeMovesByDeltasFromTheOriginAndCutsAtTheEdges) {
	cursorMode = GLFW_CURSOR_DISABLED;
	expectMoves({
		{5, 70, 5, 10},        // first event: delta from (0, 0), raw y flipped to 10
		{-45, 70, 0, 10},      // 50 to the left: cut at the left edge
		{-35, 70, 10, 10},     // 10 back: starts at the edge at once
		{-35, 0, 10, 80},      // up by 70, to the top edge
		{-35, -100, 10, 80},   // further up: stays at the top
		{-35, -90, 10, 70},    // 10 down again
		{500, -90, 120, 70},   // far right: cut at the right edge
		{499, 200, 119, 0},    // far down: cut at the bottom
	});
}

TEST_F(MouseCursor, NormalMovesRecordTheRawPositionForLaterCapturedDeltas) {
	cursorMode = GLFW_CURSOR_NORMAL;
	onCursorMove(window, 30, 20);   // y 60
	cursorMode = GLFW_CURSOR_DISABLED;
	onCursorMove(window, 35, 15);   // +5 right, +5 up
	EXPECT_EQ(mouse->x, 35);
	EXPECT_EQ(mouse->y, 65);
}

// A place the program put the cursor itself is taken as the last report, with y flipped like a
// reported one, and the next captured move counts its delta from there.
TEST_F(MouseCursor, ARecordedPlaceIsTheBaseOfTheNextCapturedDelta) {
	cursorMode = GLFW_CURSOR_NORMAL;
	onCursorMove(window, 30, 20);   // y 60
	mouse->recordCursorAt(60, 40, H);
	EXPECT_EQ(mouse->lastRawX, 60);
	EXPECT_EQ(mouse->lastRawY, 40);
	EXPECT_EQ(mouse->x, 30) << "the mouse itself does not move";
	EXPECT_EQ(mouse->y, 60);
	cursorMode = GLFW_CURSOR_DISABLED;
	onCursorMove(window, 65, 35);   // +5 right, +5 up from the recorded place
	EXPECT_EQ(mouse->x, 35);
	EXPECT_EQ(mouse->y, 65);
}

TEST_F(MouseCursor, InactiveMouseIgnoresTheCursor) {
	cursorMode = GLFW_CURSOR_NORMAL;
	onCursorMove(window, 30, 20);
	mouse->active = false;
	onCursorMove(window, 90, 70);
	EXPECT_EQ(mouse->x, 30);
	EXPECT_EQ(mouse->y, 60);
	EXPECT_EQ(mouse->lastRawX, 30);
	EXPECT_EQ(mouse->lastRawY, 60);

	// Nor does a later captured move see the ignored position.
	mouse->active = true;
	cursorMode = GLFW_CURSOR_DISABLED;
	onCursorMove(window, 40, 20);
	EXPECT_EQ(mouse->x, 40);
	EXPECT_EQ(mouse->y, 60);
}

TEST_F(MouseCursor, ClampsToTheWindowSizeOfTheMoment) {
	cursorMode = GLFW_CURSOR_NORMAL;
	glfwSetWindowSize(window, 60, 40);
	pollUntil([&] { return windowSize(window) == std::make_pair(60, 40); });
	ASSERT_EQ(windowSize(window), std::make_pair(60, 40));

	onCursorMove(window, 100, 10);
	EXPECT_EQ(mouse->x, 60);
	EXPECT_EQ(mouse->y, 30);
}

TEST(MouseCursorNoWindow, WithoutAWindowEveryPositionIsTheOrigin) {
	ASSERT_EQ(mainWindow, nullptr);
	Mouse* mouse = Mouse::getInstance();
	for (int mode : {GLFW_CURSOR_NORMAL, GLFW_CURSOR_DISABLED}) {
		cursorMode = mode;
		onCursorMove(nullptr, 30, -20);
		EXPECT_EQ(mouse->x, 0);
		EXPECT_EQ(mouse->y, 0);
	}
}
