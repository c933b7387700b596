#pragma once

#include "core/NodeUpdatable.h"

#include <set>

// Process-wide mouse state filled by the window callbacks. Position in window pixels with the
// origin at the bottom-left corner, always inside the window.
class Mouse : public NodeUpdatable {
public:
	bool active = true;
	std::set<int> held;
	std::set<int> justPressed;
	std::set<int> justReleased;
	double lastRawX = 0.0;
	double lastRawY = 0.0;
	double scrollDelta = 0.0;
	double x = 0.0;
	double y = 0.0;

	static Mouse* getInstance();

	bool leftJustPressed() const;
	bool leftJustReleased() const;
	void pressButton(int button);
	void releaseButton(int button);
	void moveCursor(double rawX, double rawY);
	// Records a place in window coordinates (y downwards) of a window `height` high as the window
	// system's last report (lastRawX, lastRawY; y upwards) without moving the mouse: for a cursor
	// the program places itself, of which a captured cursor reports nothing.
	void recordCursorAt(double windowX, double windowY, int height);
	// Clears the "just" sets and the scroll delta; the step is ignored.
	void update(Step* step) override;

private:
	Mouse() = default;
};
