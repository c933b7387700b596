// The game's window as the engine makes and remakes it, on an X server of the test's own: focus
// and the pointer belong to the test alone, and a fullscreen window covers nobody else's.
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "Poll.h"
#include "OnPrivateDisplay.h"
#include "RoadGameTest.h"
#include "core/Engine.h"
#include "core/Mouse.h"
#include "core/Transform.h"
#include "core/WindowCallbacks.h"
#include "render/PerspectiveCamera.h"
#include "render/Shader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>

namespace {

class GameWindowTest : public OnPrivateDisplay<RoadGameTest> {
protected:
	// Frames after which GL has reported no error, drawn with every loaded shader holding a live
	// program of the current context, no two the same.
	void expectCleanFrames(int count) {
		for (int i = 0; i < count; ++i) {
			frame();
			const GLenum error = glGetError();
			ASSERT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << error << " at frame " << i;
		}
		std::set<GLint> programs;
		for (Shader* shader : Shader::allShaders) {
			if (shader->loaded && shader->hasProgram()) {
				EXPECT_EQ(glIsProgram(static_cast<GLuint>(shader->programId)), GL_TRUE) << shader->name;
				EXPECT_TRUE(programs.insert(shader->programId).second)
					<< shader->name << " shares program " << shader->programId;
			}
		}
	}
};

} // namespace

TEST_F(GameWindowTest, FullscreenTwiceInEverySceneLeavesEveryProgramNewAndGLQuiet) {
	selectedMonitor = glfwGetPrimaryMonitor();
	engineSettings.resolution = {64, 64};
	auto toggleTwice = [&](const char* where) {
		SCOPED_TRACE(where);
		key(GLFW_KEY_F11);
		EXPECT_NE(glfwGetWindowMonitor(mainWindow), nullptr) << "fullscreen";
		expectCleanFrames(5);
		key(GLFW_KEY_F11);
		EXPECT_EQ(glfwGetWindowMonitor(mainWindow), nullptr) << "windowed again";
		expectCleanFrames(5);
	};
	frames(40);
	toggleTwice("title");
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	toggleTwice("drive");
	endTheRun(scene);
	frame();
	ASSERT_EQ(game->currentSceneKey, "gameover");
	toggleTwice("game over");
	key(GLFW_KEY_ESCAPE);
	EXPECT_EQ(game->currentSceneKey, "menu");
	expectCleanFrames(5);
}

TEST_F(GameWindowTest, WindowSquaredByTheGameGetsTheCursorInTheMiddleAndACarLeftAloneDrivesStraight) {
	// The engine's input callbacks on the test's window, which has the focus: only then can a
	// program move the cursor.
	installWindowCallbacks(window);
	glfwFocusWindow(window);
	ASSERT_TRUE(pollEventsUntil([this] { return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE; }));
	// As start-up leaves it: wider than high, the cursor in the middle of that, right of the
	// middle of the square to come.
	resizeWindow(120, 90);
	glfwSetCursorPos(window, 60.0, 45.0);
	Mouse* mouse = Mouse::getInstance();
	ASSERT_TRUE(pollEventsUntil([mouse] { return mouse->lastRawX == 60.0; }));

	frame();
	ASSERT_TRUE(pollEventsUntil([this] { return windowSize(window) == std::make_pair(90, 90); }));
	double x = 0.0;
	double y = 0.0;
	glfwGetCursorPos(window, &x, &y);
	EXPECT_EQ(x, 45.0);
	EXPECT_EQ(y, 45.0);
	EXPECT_EQ(mouse->lastRawX, 45.0);

	// Five seconds with the button held and the mouse left alone.
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	mouse->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	frames(300);
	EXPECT_GT(scene->speed, 0.3f);
	EXPECT_NEAR(scene->steer, 0.0f, 1e-3f);
	EXPECT_NEAR(scene->camera->primaryParent()->translation.x, 0.0f, 1e-3f);
	EXPECT_EQ(scene->health, START_HEALTH);

	// Steering right when the window is resized: squared again, the captured cursor (which reports
	// no event for the move) is in the new middle too.
	mouse->lastRawX = 80.0;
	resizeWindow(150, 100);
	frame();
	glfwGetCursorPos(window, &x, &y);
	EXPECT_EQ(x, 50.0);
	EXPECT_EQ(y, 50.0);
	EXPECT_EQ(mouse->lastRawX, 50.0);
}

// The window system can deliver a report of where the pointer was before the game squared the
// window after the game has centred it (the enter event of the resized window). Capturing the
// cursor for the drive takes the place the pointer really is, so the car still drives straight.
TEST_F(GameWindowTest, ALateCursorReportBeforeTheDriveIsForgottenWhenTheCursorIsCaptured) {
	installWindowCallbacks(window);
	glfwFocusWindow(window);
	ASSERT_TRUE(pollEventsUntil([this] { return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE; }));
	resizeWindow(120, 90);
	frame();
	ASSERT_TRUE(pollEventsUntil([this] { return windowSize(window) == std::make_pair(90, 90); }));
	Mouse* mouse = Mouse::getInstance();
	ASSERT_EQ(mouse->lastRawX, 45.0);

	// The late report, on the title screen: the pointer's place in the window before it was squared.
	frames(40);
	mouse->lastRawX = 80.0;
	click();
	ASSERT_EQ(game->currentSceneKey, "main");
	MY_Scene_Main* scene = road();
	ASSERT_NE(scene, nullptr);
	EXPECT_EQ(mouse->lastRawX, 45.0);
	mouse->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	frames(120);
	EXPECT_NEAR(scene->steer, 0.0f, 1e-3f);
	EXPECT_NEAR(scene->camera->primaryParent()->translation.x, 0.0f, 1e-3f);
}

// A fullscreen window is never squared, yet the captured cursor belongs in its middle too: a car
// left alone drives straight into fullscreen and back, and the squared window sits in the middle
// of the screen again.
TEST_F(GameWindowTest, FullscreenAndBackWithTheMouseLeftAloneDriveStraightAndTheWindowComesBackCentred) {
	selectedMonitor = glfwGetPrimaryMonitor();
	ASSERT_NE(glfwGetVideoMode(selectedMonitor), nullptr);
	const GLFWvidmode screen = *glfwGetVideoMode(selectedMonitor);
	engineSettings.resolution = {300, 200};
	installWindowCallbacks(window);
	glfwFocusWindow(window);
	ASSERT_TRUE(pollEventsUntil([this] { return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE; }));
	// Where the engine makes a window of that size: in the middle of the screen.
	glfwSetWindowPos(window, (screen.width - 300) / 2, (screen.height - 200) / 2);
	resizeWindow(300, 200);

	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	Mouse::getInstance()->pressButton(GLFW_MOUSE_BUTTON_LEFT);
	for (const bool fullscreen : {true, false}) {
		SCOPED_TRACE(fullscreen ? "fullscreen" : "windowed again");
		key(GLFW_KEY_F11);
		ASSERT_EQ(glfwGetWindowMonitor(mainWindow) != nullptr, fullscreen);
		// Three seconds with the button held: a steer of a few hundredths takes the car off the road.
		for (int i = 0; i < 180; ++i) {
			frame();
			ASSERT_NEAR(scene->steer, 0.0f, 1e-3f) << "frame " << i;
		}
		EXPECT_NEAR(scene->camera->primaryParent()->translation.x, 0.0f, 1e-3f);
		EXPECT_EQ(scene->health, START_HEALTH);
	}
	EXPECT_GT(scene->speed, 0.3f);

	ASSERT_EQ(engineWindowSize(), std::make_pair(200, 200));
	int x = 0;
	int y = 0;
	glfwGetWindowPos(mainWindow, &x, &y);
	EXPECT_NEAR(x, (screen.width - 200) / 2, 1);
	EXPECT_NEAR(y, (screen.height - 200) / 2, 1);
}
