#pragma once

#include "core/NodeUpdatable.h"

#include <set>

// Process-wide keyboard state filled by the key callback, by GLFW key code.
class Keyboard : public NodeUpdatable {
public:
	std::set<int> keysDown;
	std::set<int> justPressed;
	std::set<int> justReleased;
	bool shift = false;
	bool control = false;
	bool alt = false;
	bool super = false;

	static Keyboard* getInstance();

	bool keyJustDown(int key) const;
	bool keyDown(int key) const;
	bool keyJustUp(int key) const;
	void keyDownListener(int key);
	void keyUpListener(int key);
	// Clears the "just" sets; the step is ignored.
	void update(Step* step) override;

private:
	Keyboard() = default;
};
