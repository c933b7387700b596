#pragma once

#include "MY_Scene_Base.h"

namespace fern {
class Event;
}

// The end of a run: the distance driven, then, after half a second, a click back to the menu.
class GameOver : public MY_Scene_Base {
public:
	bool done = false;

	GameOver(Game* game, float distance);
	~GameOver() override = default;

	void update(Step* step) override;
	void onDoneTimeout(fern::Event* event);
};
