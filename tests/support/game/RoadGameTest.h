#pragma once

#include "GameGLTest.h"
#include "core/EngineSettings.h"

#include <string>

class MY_Game;
class MY_ResourceManager;
class MY_Scene_Main;
class MY_Scene_Menu;
class Texture;

// The whole game driven frame by frame: a controlled clock, input put into the engine's own
// mouse and keyboard, scene switches carried out by the frame loop.
class RoadGameTest : public GameGLTest {
protected:
	void setUpGL() override;
	void tearDownGL() override;

	// One frame of the loop, 1/60 s after the last.
	void frame();
	void frames(int count);
	// A press held across one frame, released before the next.
	void click();
	void key(int code);
	MY_Scene_Menu* menu();
	// The road scene while the game holds one, else null.
	MY_Scene_Main* road();
	// Past the menu's pause, then a click: the road scene is current.
	MY_Scene_Main* startDriving();
	Texture* picture(const std::string& id);
	// The current scene drawn again, without a frame's update, as the window shows it.
	void redraw();

	double now = 1000.0;
	EngineSettings previousSettings;
	MY_ResourceManager* resources = nullptr;
	MY_Game* game = nullptr;
};

// Puts the car beyond the left road edge while moving, so the next frame is one edge hit.
void nudgeOffTheRoad(MY_Scene_Main* scene);
