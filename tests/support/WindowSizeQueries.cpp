/*
 * Counts calls to glfwGetWindowSize through the linker's wrap, handing each call on to the real
 * function.
 */
#include "WindowSizeQueries.h"

#include <GLFW/glfw3.h>

namespace {

// A plain counter, read and raised without synchronisation.
long queries = 0;

} // namespace

extern "C" void __real_glfwGetWindowSize(GLFWwindow* window, int* width, int* height);

extern "C" void __wrap_glfwGetWindowSize(GLFWwindow* window, int* width, int* height) {
	++queries;
	__real_glfwGetWindowSize(window, width, height);
}

long windowSizeQueries() {
	return queries;
}
