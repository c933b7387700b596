#include "MY_Game.h"
#include "MY_ResourceManager.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <exception>
#include <iostream>

int main() {
	throwOnError = true;
	try {
		engineInit();
		auto* resources = new MY_ResourceManager();
		auto* game = new MY_Game();
		game->init();
		while (game->isRunning) {
			game->runLoopStep();
		}
		delete game;
		delete resources;
		engineShutdown();
	} catch (const std::exception& error) {
		// An error that ends the program must reach the user.
		std::cerr << error.what() << std::endl;
		return 1;
	}
	return 0;
}
