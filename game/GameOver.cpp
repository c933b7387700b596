/*
 * Shows the drive's distance over the ending picture. After a half-second timeout it raises done
 * and adds the click prompt, and only then does update let a left click rearm the menu scene and
 * switch to it.
 */
#include "GameOver.h"

#include "DrivingRules.h"
#include "GamePictures.h"
#include "MY_Scene_Menu.h"
#include "core/Game.h"
#include "core/Mouse.h"
#include "core/Timeout.h"
#include "core/Transform.h"
#include "render/ComponentShaderText.h"
#include "ui/TextArea.h"
#include "ui/TextWrap.h"
#include "ui/UILayer.h"

#include <GLFW/glfw3.h>

GameOver::GameOver(Game* game, float distance) : MY_Scene_Base(game) {
	addCentredPicture(uiLayer, "ENDING");

	// Along the layer's bottom half, in the base scene's red.
	auto* text = new TextArea(uiLayer->world, font, textShader);
	uiLayer->addChild(text, true);
	text->setRationalHeight(0.5f, uiLayer);
	text->setRationalWidth(1.0f, uiLayer);
	text->horizontalAlignment = HorizontalAlignment::CENTER;
	text->verticalAlignment = VerticalAlignment::CENTER;
	text->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	text->renderDirty = true;
	text->setWrapMode(WORD);
	text->setText(droveText(distance));

	auto* doneTimeout = new Timeout(0.5, [this](fern::Event* event) { onDoneTimeout(event); });
	doneTimeout->start();
	doneTimeout->name = "done timeout";
	childTransform->addChild(doneTimeout, false);

	// The cursor is shown so the player can click.
	setGameCursorMode(GLFW_CURSOR_NORMAL);
}

void GameOver::onDoneTimeout(fern::Event*) {
	done = true;
	addLayerPicture(uiLayer, "CLICK");
}

void GameOver::update(Step* step) {
	// Clicks during the first half second are ignored, since done is still false.
	if (done && mouse->leftJustPressed()) {
		// Looked up, not indexed: indexing would file an empty "menu" for the switch to land on.
		if (auto* menu = dynamic_cast<MY_Scene_Menu*>(game->sceneAt("menu"))) {
			menu->rearm();
		}
		game->requestSceneSwitch(true, "menu");
	}
	// Runs after the click check, so Esc, F11 and the debug keys still work here.
	MY_Scene_Base::update(step);
}
