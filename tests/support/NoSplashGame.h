#pragma once

#include "core/Game.h"

// A game that starts straight at its first scene: for tests of the loop and the services, and of
// splash chains made of the splashes the test adds.
class NoSplashGame : public Game {
public:
	using Game::Game;
	void addSplashes() override {}
};
