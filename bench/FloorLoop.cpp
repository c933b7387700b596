// The floor of this graphics stack: a window that is only cleared and swapped.
// Usage: FloorLoop <frames> <width> <height>
#include "FrameMeter.h"

#include <GLFW/glfw3.h>
#include <cstdlib>

int main(int argc, char** argv) {
	FrameMeter meter(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000);
	const int width = argc > 2 ? std::atoi(argv[2]) : 600;
	const int height = argc > 3 ? std::atoi(argv[3]) : 600;
	if (!glfwInit()) {
		return 1;
	}
	GLFWwindow* window = glfwCreateWindow(width, height, "Floor", nullptr, nullptr);
	if (window == nullptr) {
		glfwTerminate();
		return 1;
	}
	glfwMakeContextCurrent(window);
	meter.arm();
	while (!meter.done() && !glfwWindowShouldClose(window)) {
		glfwPollEvents();
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glfwSwapBuffers(window);
		meter.frameDrawn();
	}
	glfwDestroyWindow(window);
	glfwTerminate();
	meter.report();
	return meter.done() ? 0 : 2;
}
