#pragma once

#include "GameGLTest.h"
#include "core/EngineSettings.h"

#include <cstdint>
#include <string>
#include <vector>

class MY_Game;
class MY_ResourceManager;
class MY_Scene_Main;
class MY_Scene_Menu;
class Texture;

// The whole road game driven frame by frame on the test's window: a controlled clock, input put
// into the engine's own mouse and keyboard, scene switches carried out by the frame loop.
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
	// The road scene in the map, or null.
	MY_Scene_Main* road();
	// Past the menu's pause, then a click: the road scene is current.
	MY_Scene_Main* startDriving();
	// The road scene's last hit ends the run at the next frame.
	void endTheRun(MY_Scene_Main* scene);
	Texture* picture(const std::string& id);

	// Resizes the test's window and waits until the window system reports the new size.
	void resizeWindow(int width, int height);
	// The current scene drawn as a frame draws it, read back from the whole window before any
	// swap: RGBA, bottom row first.
	std::vector<uint8_t> drawnWindow();
	// The current scene drawn again, without a frame's update, as the window shows it.
	void redraw();

	double now = 1000.0;
	EngineSettings previousSettings;
	MY_ResourceManager* resources = nullptr;
	MY_Game* game = nullptr;
};

// Puts the car beyond the left road edge while moving, so the next frame is one edge hit.
void nudgeOffTheRoad(MY_Scene_Main* scene);
