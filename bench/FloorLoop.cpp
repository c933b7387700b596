// The floor of this graphics stack: a window that is only cleared and swapped.
// Usage: FloorLoop <frames> <width> <height>
#include "BareLoopWindow.h"
#include "FrameMeter.h"

#include <GLFW/glfw3.h>
#include <cstdlib>

int main(int argc, char** argv) {
	FrameMeter meter(bareLoopFrames(argc, argv));
	GLFWwindow* window = openBareLoopWindow(argc, argv, "Floor");
	if (window == nullptr) {
		return 1;
	}
	return runBareLoop(meter, window, [&]() {
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	});
}
