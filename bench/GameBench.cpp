// The road game as its program runs it (the same objects, the same loop as game/main.cpp),
// with every buffer swap counted: the harness is linked with --wrap=glfwSwapBuffers, so each
// frame the engine draws passes through here. Measuring starts once the road scene is shown
// (the bench script clicks the start) and the game is asked to close after the measured frames.
// It also counts the engine's draw calls, so that a bare loop can make as many.
// Usage: GameBench <frames> [<fps>], run in a folder holding the assets and data/config.json. The
// game takes no "fps" above 1000 from its settings; <fps> (default 5000) is set over it once the
// game runs, so that its frame limiter does not cap the figure.
#include "FrameMeter.h"
#include "MY_Game.h"
#include "PlayRoadGame.h"
#include "core/EngineSettings.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

extern "C" void __real_glfwSwapBuffers(GLFWwindow* window);

namespace {

FrameMeter* meter = nullptr;
Game* running = nullptr;
bool playing = false;

// Every mesh draw of the engine goes through this entry point of GLEW's table.
PFNGLDRAWRANGEELEMENTSPROC realDrawRangeElements = nullptr;
uint64_t drawsThisFrame = 0;
uint64_t playedDraws = 0;
uint64_t playedFrames = 0;

void GLAPIENTRY countedDrawRangeElements(
	GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices) {
	drawsThisFrame += 1;
	realDrawRangeElements(mode, start, end, count, type, indices);
}

} // namespace

extern "C" void __wrap_glfwSwapBuffers(GLFWwindow* window) {
	__real_glfwSwapBuffers(window);
	if (meter == nullptr) {
		return;
	}
	meter->frameDrawn();
	if (playing && !meter->done()) {
		playedDraws += drawsThisFrame;
		playedFrames += 1;
	}
	drawsThisFrame = 0;
	if (!playing && running != nullptr && running->currentSceneKey == "main") {
		playing = true;
		// Tells the script the start click was taken.
		std::ofstream("playing") << "main\n";
		meter->arm();
	}
	if (meter->done()) {
		glfwSetWindowShouldClose(window, GLFW_TRUE);
	}
}

int main(int argc, char** argv) {
	FrameMeter frames(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000);
	const double rate = argc > 2 ? std::strtod(argv[2], nullptr) : 5000.0;
	meter = &frames;
	const int code = playRoadGame([rate](MY_Game& game) {
		if (running == nullptr && __glewDrawRangeElements != nullptr) {
			realDrawRangeElements = __glewDrawRangeElements;
			__glewDrawRangeElements = countedDrawRangeElements;
			engineSettings.fps = rate;
		}
		running = &game;
		return true;
	});
	running = nullptr;
	if (code != 0) {
		return code;
	}
	frames.report();
	std::printf("draws_per_frame %.0f\n",
		playedFrames > 0 ? static_cast<double>(playedDraws) / static_cast<double>(playedFrames) : 0.0);
	return frames.done() ? 0 : 2;
}
