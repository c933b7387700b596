/*
 * Keeps one process-wide keyboard whose sets the key listeners fill through PressedSet, while
 * update hands the just sets to PressedSet::clearJust.
 */
#include "core/Keyboard.h"

#include "core/PressedSet.h"

Keyboard* Keyboard::getInstance() {
	// Built on the first call and never deleted.
	static Keyboard* instance = new Keyboard();
	return instance;
}

bool Keyboard::keyJustDown(int key) const {
	return justPressed.count(key) != 0;
}

bool Keyboard::keyDown(int key) const {
	// A key also counts as down when only justPressed holds it.
	return justPressed.count(key) != 0 || keysDown.count(key) != 0;
}

bool Keyboard::keyJustUp(int key) const {
	return justReleased.count(key) != 0;
}

void Keyboard::keyDownListener(int key) {
	PressedSet::press(key, keysDown, justPressed);
}

void Keyboard::keyUpListener(int key) {
	PressedSet::release(key, keysDown, justPressed, justReleased);
}

void Keyboard::update(Step*) {
	PressedSet::clearJust(justPressed, justReleased);
}
