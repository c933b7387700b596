/*
 * Caches the size of one window so frequent reads skip the windowing library: followWindowSize
 * records the window, installs onWindowSize and asks once, then knownWindowSize answers that
 * window from the cache and asks the library for any other.
 */
#include "core/WindowSize.h"

#include <GLFW/glfw3.h>

namespace {

struct FollowedWindow {
	GLFWwindow* window = nullptr;
	int width = 0;
	int height = 0;
};

FollowedWindow followed;

} // namespace

void followWindowSize(GLFWwindow* window) {
	followed = FollowedWindow{window, 0, 0};
	glfwSetWindowSizeCallback(window, onWindowSize);
	refreshWindowSize(window);
}

void stopFollowingWindowSize(GLFWwindow* window) {
	glfwSetWindowSizeCallback(window, nullptr);
	// If a different window is being followed, its entry stays; only this window's callback is
	// removed.
	if (followed.window == window) {
		followed = FollowedWindow();
	}
}

void refreshWindowSize(GLFWwindow* window) {
	if (window != nullptr && window == followed.window) {
		glfwGetWindowSize(window, &followed.width, &followed.height);
	}
}

void knownWindowSize(GLFWwindow* window, int* width, int* height) {
	if (window == nullptr) {
		*width = 0;
		*height = 0;
		return;
	}
	if (window == followed.window) {
		*width = followed.width;
		*height = followed.height;
		return;
	}
	glfwGetWindowSize(window, width, height);
}

void onWindowSize(GLFWwindow* window, int width, int height) {
	if (window == followed.window) {
		followed.width = width;
		followed.height = height;
	}
}
