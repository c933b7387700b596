#include "MY_Game.h"

#include "DrivingRules.h"
#include "MY_Scene_Base.h"
#include "MY_Scene_Menu.h"
#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Mouse.h"

#include <GLFW/glfw3.h>
#include <algorithm>

bool MY_Game::windowResized = false;

namespace {

// Puts the cursor in the middle of a width x height window; only a focused window lets it be
// moved. The mouse records the place as the window system's last report (y upwards): a captured
// cursor reports no event for a move the program makes.
bool centreCursorIfFocused(GLFWwindow* window, int width, int height) {
	if (glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_FALSE) {
		return false;
	}
	glfwSetCursorPos(window, width / 2.0, height / 2.0);
	Mouse::getInstance()->recordCursorAt(width / 2.0, height / 2.0, height);
	return true;
}

} // namespace

MY_Game::MY_Game() : Game(new MY_Scene_Menu(this), true, "menu") {
	setGameCursorMode(GLFW_CURSOR_NORMAL);
	Scenario::lookupAudio("BGM")->sound->play(true);
	// The start's window is new: the cursor goes to its middle once it has the focus.
	cursorToCentre = true;
}

void MY_Game::toggleFullscreen() {
	Game::toggleFullscreen();
	// So does the rebuilt window's: a captured cursor's moves are measured from where it is.
	cursorToCentre = true;
}

void MY_Game::addSplashes() {}

void MY_Game::update(Step* step) {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	const int side = std::min(width, height);
	// A minimised window reports 0 x 0: asking for a 0 x 0 window would be refused or worse.
	if (windowNeedsSquaring(width, height, engineSettings.fullscreen) && mainWindow != nullptr) {
		// The square keeps the window's middle: a window made in the middle of its monitor stays there.
		int x = 0;
		int y = 0;
		glfwGetWindowPos(mainWindow, &x, &y);
		resizeMainWindow(side, side);
		glfwSetWindowPos(mainWindow, x + (width - side) / 2, y + (height - side) / 2);
		width = side;
		height = side;
		cursorToCentre = true;
	}
	if (cursorToCentre && mainWindow != nullptr && centreCursorIfFocused(mainWindow, width, height)) {
		cursorToCentre = false;
	}
	if (side != lastWindowSide) {
		windowResized = true;
		lastWindowSide = side;
	}
	Game::update(step);
}
