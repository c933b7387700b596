#pragma once

#include <string>
#include <sys/types.h>

// Starts an Xvfb server of its own and points DISPLAY at it while it lives. Keyboard focus and
// the pointer are global to an X server, and the suite's other windows (tests run in parallel on
// one shared server) take focus when they open; tests of focus or of real key and pointer events
// need a server nobody else uses. Create it before glfwInit; close GLFW before it goes.
class PrivateDisplay {
public:
	PrivateDisplay();
	~PrivateDisplay();
	PrivateDisplay(const PrivateDisplay&) = delete;
	PrivateDisplay& operator=(const PrivateDisplay&) = delete;

	bool ok() const { return !name.empty(); }
	// ":N", or empty when the server did not start.
	std::string name;
	std::string error;

private:
	pid_t serverPid = -1;
	std::string previousDisplay;
	bool hadDisplay = false;
};

// Runs a shell command (bounded by `timeout`) and returns its standard output; exit code in *status.
std::string runCommand(const std::string& command, int* status = nullptr);

// Sends real input through the X server with xdotool; fails the test when xdotool does.
void xdotool(const std::string& arguments);
