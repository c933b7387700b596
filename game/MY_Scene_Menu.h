#pragma once

#include "MY_Scene_Base.h"

class Timeout;

namespace fern {
class Event;
}

// The title screen: after a half-second pause a click or Space starts (or resumes) the road.
class MY_Scene_Menu : public MY_Scene_Base {
public:
	bool ready = false;
	Timeout* readyTimeout;

	explicit MY_Scene_Menu(Game* game);
	~MY_Scene_Menu() override = default;

	void update(Step* step) override;
	void onReadyTimeout(fern::Event* event);
	// Not ready again, with the pause started anew (it runs while the menu is current).
	void rearm();
};
