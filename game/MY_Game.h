#pragma once

#include "core/Game.h"

#include <cstdint>

// The road game: starts at the menu with the music looping, and keeps a windowed window square.
class MY_Game : public Game {
public:
	// Raised when the window's smaller side changes; the road scene reads and clears it.
	static bool windowResized;

	int32_t lastWindowSide = 0;
	// Set when the game made or resized the window: the cursor goes to the middle, so steering
	// reads straight ahead until the player moves. Kept until the window has the focus to do it.
	bool cursorToCentre = false;

	MY_Game();

	void update(Step* step) override;
	void toggleFullscreen() override;
	// The game has no splash scenes.
	void addSplashes() override;
};
