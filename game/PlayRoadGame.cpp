#include "PlayRoadGame.h"

#include "MY_Game.h"
#include "MY_ResourceManager.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <exception>

int playRoadGame(const std::function<bool(MY_Game&)>& afterStep) {
	throwOnError = true;
	int code = 0;
	bool started = false;
	MY_ResourceManager* resources = nullptr;
	MY_Game* game = nullptr;
	try {
		engineInit();
		started = true;
		resources = new MY_ResourceManager();
		game = new MY_Game();
		game->init();
		while (game->isRunning) {
			game->runLoopStep();
			if (afterStep && !afterStep(*game)) {
				break;
			}
		}
	} catch (const std::exception& error) {
		// An error that ends the program must reach the user; the sink that raised it wrote nothing.
		writeLogLine(LogLevel::Error, error.what());
		code = 1;
	}
	// After an error too, what was built comes down in order: nothing is left open (the sound
	// device) or unfreed. The first error has ended the program; later ones are only written.
	throwOnError = code == 0;
	try {
		delete game;
		delete resources;
		if (started) {
			engineShutdown();
		}
	} catch (const std::exception& error) {
		writeLogLine(LogLevel::Error, error.what());
		code = 1;
	}
	return code;
}
