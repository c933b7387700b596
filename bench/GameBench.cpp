// The road game as its program runs it (the same objects, the same loop as game/main.cpp),
// with every buffer swap counted: the harness is linked with --wrap=glfwSwapBuffers, so each
// frame the engine draws passes through here. Measuring starts once the road scene is shown
// (the bench script clicks the start) and the game is asked to close after the measured frames.
// Usage: GameBench <frames>, run in a folder holding the assets and data/config.json.
#include "FrameMeter.h"
#include "MY_Game.h"
#include "MY_ResourceManager.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

extern "C" void __real_glfwSwapBuffers(GLFWwindow* window);

namespace {

FrameMeter* meter = nullptr;
Game* running = nullptr;

} // namespace

extern "C" void __wrap_glfwSwapBuffers(GLFWwindow* window) {
	__real_glfwSwapBuffers(window);
	if (meter == nullptr) {
		return;
	}
	meter->frameDrawn();
	if (running != nullptr && running->currentSceneKey == "main") {
		if (!std::ifstream("playing")) {
			// Tells the script the start click was taken.
			std::ofstream("playing") << "main\n";
		}
		meter->arm();
	}
	if (meter->done()) {
		glfwSetWindowShouldClose(window, GLFW_TRUE);
	}
}

int main(int argc, char** argv) {
	FrameMeter frames(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000);
	meter = &frames;
	throwOnError = true;
	try {
		engineInit();
		auto* resources = new MY_ResourceManager();
		auto* game = new MY_Game();
		running = game;
		game->init();
		while (game->isRunning) {
			game->runLoopStep();
		}
		running = nullptr;
		delete game;
		delete resources;
		engineShutdown();
	} catch (const std::exception& error) {
		std::cerr << error.what() << std::endl;
		return 1;
	}
	frames.report();
	return frames.done() ? 0 : 2;
}
