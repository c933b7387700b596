// The road game as its program runs it (the same objects, the same loop as game/main.cpp),
// with every buffer swap counted: the harness is linked with --wrap=glfwSwapBuffers, so each
// frame the engine draws passes through here. Measuring starts once the road scene is shown
// (the bench script clicks the start) and the game is asked to close after the measured frames.
// Usage: GameBench <frames>, run in a folder holding the assets and data/config.json.
#include "FrameMeter.h"
#include "MY_Game.h"
#include "PlayRoadGame.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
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
	const int code = playRoadGame([](MY_Game& game) {
		running = &game;
		return true;
	});
	running = nullptr;
	if (code != 0) {
		return code;
	}
	frames.report();
	return frames.done() ? 0 : 2;
}
