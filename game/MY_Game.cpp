#include "MY_Game.h"

#include "DrivingRules.h"
#include "MY_Scene_Menu.h"
#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/WindowCallbacks.h"

#include <GLFW/glfw3.h>
#include <algorithm>

bool MY_Game::windowResized = false;

MY_Game::MY_Game() : Game(new MY_Scene_Menu(this), true, "menu") {
	setGameCursorMode(GLFW_CURSOR_NORMAL);
	Scenario::lookupAudio("BGM")->sound->play(true);
}

void MY_Game::addSplashes() {}

void MY_Game::update(Step* step) {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	const int side = std::min(width, height);
	// A minimised window reports 0 x 0: asking for a 0 x 0 window would be refused or worse.
	if (windowNeedsSquaring(width, height, engineSettings.fullscreen) && mainWindow != nullptr) {
		resizeMainWindow(side, side);
	}
	if (side != lastWindowSide) {
		windowResized = true;
		lastWindowSide = side;
	}
	if (printFps) {
		updateFpsCounter();
	}
	if (windowFocused && currentScene != nullptr) {
		currentScene->update(step);
	}
}
