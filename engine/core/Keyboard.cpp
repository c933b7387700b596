#include "core/Keyboard.h"

Keyboard* Keyboard::getInstance() {
	static Keyboard* instance = new Keyboard();
	return instance;
}

bool Keyboard::keyJustDown(int key) const {
	return justPressed.count(key) != 0;
}

bool Keyboard::keyDown(int key) const {
	return justPressed.count(key) != 0 || keysDown.count(key) != 0;
}

bool Keyboard::keyJustUp(int key) const {
	return justReleased.count(key) != 0;
}

void Keyboard::keyDownListener(int key) {
	justPressed.insert(key);
	keysDown.insert(key);
}

void Keyboard::keyUpListener(int key) {
	justReleased.insert(key);
	keysDown.erase(key);
	justPressed.erase(key);
}

void Keyboard::update(Step*) {
	justPressed.clear();
	justReleased.clear();
}
