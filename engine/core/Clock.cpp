/*
 * Holds one optional replacement time source in a function-local static; engineClock calls it when
 * set and otherwise reads GLFW's timer.
 */
#include "core/Clock.h"

#include <GLFW/glfw3.h>

namespace {

std::function<double()>& source() {
	static std::function<double()> instance;
	return instance;
}

} // namespace

double engineClock() {
	if (source()) {
		return source()();
	}
	return glfwGetTime();
}

std::function<double()> setEngineClock(std::function<double()> newSource) {
	std::function<double()> previous = std::move(source());
	source() = std::move(newSource);
	return previous;
}
