// The game's draw pattern with no scene: each frame a 64 x 64 offscreen pass (cleared, one
// triangle drawn), then that picture shown as the largest centred square of the window.
// Usage: PatternLoop <frames> <width> <height>
#include "BareLoopWindow.h"
#include "FrameMeter.h"
#include "OffscreenPass.h"

#include <GLFW/glfw3.h>

namespace {

const char* const FILL_VERTEX = "#version 120\n"
								"attribute vec2 aPosition;\n"
								"void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const COLOUR = "#version 120\n"
						   "void main() { gl_FragColor = vec4(1.0, 0.8, 0.2, 1.0); }\n";

} // namespace

int main(int argc, char** argv) {
	FrameMeter meter(bareLoopFrames(argc, argv));
	GLFWwindow* window = openBareLoopWindow(argc, argv, "Pattern");
	if (window == nullptr) {
		return 1;
	}
	OffscreenPass pass;
	if (!pass.make(window)) {
		return 1;
	}
	const GLuint triangle = triangleBuffer(0.8f);
	const GLuint fill = linkBareProgram(FILL_VERTEX, COLOUR);
	glEnableVertexAttribArray(0);

	return runBareLoop(meter, window, [&]() {
		pass.begin();
		glUseProgram(fill);
		glBindBuffer(GL_ARRAY_BUFFER, triangle);
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
		glDrawArrays(GL_TRIANGLES, 0, 3);
		pass.showCentred();
	});
}
