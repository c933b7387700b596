#pragma once

#include <cstdint>

struct GLFWwindow;

// The bare loops' command line: <frames> <width> <height>.
uint64_t bareLoopFrames(int argc, char** argv);
// Starts GLFW and opens the loop's window with its context current; null (GLFW ended) on failure.
GLFWwindow* openBareLoopWindow(int argc, char** argv, const char* title);
