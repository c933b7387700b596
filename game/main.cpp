#include "core/Engine.h"
#include "core/Game.h"
#include "core/Log.h"
#include "core/Scene.h"

#include <exception>
#include <iostream>

namespace {

// The road game shows no splash scenes.
class NoSplashGame : public Game {
public:
	using Game::Game;
	void addSplashes() override {}
};

} // namespace

int main() {
	throwOnError = true;
	try {
		engineInit();
		// TODO(road game): the resource manager and MY_Game with its menu scene take this place.
		Game* game = new NoSplashGame(nullptr, true, "menu");
		game->scenes["menu"] = new Scene(game);
		game->init();
		while (game->isRunning) {
			game->runLoopStep();
		}
		delete game;
		engineShutdown();
	} catch (const std::exception& error) {
		// An error that ends the program must reach the user.
		std::cerr << error.what() << std::endl;
		return 1;
	}
	return 0;
}
