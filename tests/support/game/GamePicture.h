#pragma once

#include "DrivingRules.h"

#include <cstdint>
#include <vector>

class MY_Scene_Main;

// The road scene's 64 x 64 picture as last drawn offscreen: RGBA, bottom row first.
std::vector<uint8_t> roadPicture(MY_Scene_Main* scene);

// A 64 x 64 picture of the game: RGBA, top row first.
struct GamePicture {
	static constexpr int SIZE = RENDER_SIZE;
	std::vector<uint8_t> rgba;

	// The road scene's picture as it was last drawn offscreen.
	explicit GamePicture(MY_Scene_Main* scene);
	// The window's bottom-left 64 x 64 pixels as drawn, before they are shown.
	static GamePicture ofWindow();
	// The pixel at column x of row `row` (0 is the top row).
	const uint8_t* at(int x, int row) const;
	// How bright it looks: its luminance (Rec. 709 weights), 0 to 255.
	double luminance(int x, int row) const;

private:
	GamePicture() = default;
};
