#pragma once

#include <cstdint>
#include <functional>

struct GLFWwindow;
class FrameMeter;

// The bare loops' command line: <frames> <width> <height>.
uint64_t bareLoopFrames(int argc, char** argv);
// Starts GLFW and opens the loop's window with its context current; null (GLFW ended) on failure.
GLFWwindow* openBareLoopWindow(int argc, char** argv, const char* title);
// The measured loop: events, drawFrame, swap, until the meter has its frames or the window is
// closed; then the window and GLFW end and the meter reports. The exit code: 0 when every frame
// was drawn, 2 when the window closed first.
int runBareLoop(FrameMeter& meter, GLFWwindow* window, const std::function<void()>& drawFrame);
