/*
 * Checks a condition against a steady-clock deadline, running a hook between checks; the event
 * variant makes that hook a short GLFW event wait.
 */
#include "Poll.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

bool pollUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& between) {
	auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	while (!done()) {
		// The deadline is checked only after a miss, so a condition that already holds returns
		// true even with zero seconds.
		if (std::chrono::steady_clock::now() > deadline) {
			return false;
		}
		if (between) {
			between();
		} else {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
	return true;
}

bool pollEventsUntil(const std::function<bool()>& done, double seconds) {
	// Each wait ends after at most 10 ms, so the deadline is checked often.
	return pollUntil(done, seconds, [] { glfwWaitEventsTimeout(0.01); });
}
