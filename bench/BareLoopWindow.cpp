/*
 * Reads the bare loops' frame count and window size from the command line, opens their GLFW
 * window, and runs the measured loop shared by every bare loop. When the loop ends, it destroys
 * the window and ends GLFW before the meter reports.
 */
#include "BareLoopWindow.h"

#include "FrameMeter.h"

#include <GLFW/glfw3.h>
#include <cstdlib>

uint64_t bareLoopFrames(int argc, char** argv) {
	return argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000;
}

GLFWwindow* openBareLoopWindow(int argc, char** argv, const char* title) {
	const int width = argc > 2 ? std::atoi(argv[2]) : 600;
	const int height = argc > 3 ? std::atoi(argv[3]) : 600;
	if (!glfwInit()) {
		return nullptr;
	}
	GLFWwindow* window = glfwCreateWindow(width, height, title, nullptr, nullptr);
	if (window == nullptr) {
		glfwTerminate();
		return nullptr;
	}
	glfwMakeContextCurrent(window);
	return window;
}

int runBareLoop(FrameMeter& meter, GLFWwindow* window, const std::function<void()>& drawFrame) {
	meter.arm();
	while (!meter.done() && !glfwWindowShouldClose(window)) {
		glfwPollEvents();
		drawFrame();
		glfwSwapBuffers(window);
		meter.frameDrawn();
	}
	glfwDestroyWindow(window);
	glfwTerminate();
	meter.report();
	// The meter is done only once all its frames are counted, so a window closed earlier gives 2.
	return meter.done() ? 0 : 2;
}
