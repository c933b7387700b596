/*
 * Title screen that ignores input until a half-second timeout sets ready, then, on a left click or
 * Space, makes the main scene if the game has none under "main" and requests a switch to it with
 * the cursor disabled.
 */
#include "MY_Scene_Menu.h"

#include "GamePictures.h"
#include "MY_Scene_Main.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/Timeout.h"
#include "core/Transform.h"
#include "ui/UILayer.h"

#include <GLFW/glfw3.h>

MY_Scene_Menu::MY_Scene_Menu(Game* game) : MY_Scene_Base(game) {
	// Two centred squares as high as the layer; "CLICK" lies over "MENU".
	addCentredPicture(uiLayer, "MENU");
	addCentredPicture(uiLayer, "CLICK");
	readyTimeout = new Timeout(0.5, [this](fern::Event* event) { onReadyTimeout(event); });
	childTransform->addChild(readyTimeout, false);
	readyTimeout->start();
	readyTimeout->name = "ready timeout";
}

void MY_Scene_Menu::onReadyTimeout(fern::Event*) {
	ready = true;
}

void MY_Scene_Menu::rearm() {
	readyTimeout->restart();
	ready = false;
}

void MY_Scene_Menu::update(Step* step) {
	if (ready && (mouse->leftJustPressed() || keyboard->keyJustDown(GLFW_KEY_SPACE))) {
		// The main scene is made once and kept, so a later start goes back to the same road.
		if (game->scenes.count("main") == 0) {
			game->scenes["main"] = new MY_Scene_Main(game);
		}
		game->requestSceneSwitch(false, "main");
		setGameCursorMode(GLFW_CURSOR_DISABLED);
	}
	MY_Scene_Base::update(step);
}
