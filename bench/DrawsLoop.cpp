// The draw pattern loop with the game's number of draws: each frame the 64 x 64 offscreen pass
// draws <draws> - 1 small meshes, each its own vertex array with its own model matrix (one
// uniform change per draw, as every mesh of a scene has), then a last draw shows the picture as
// the largest centred square. Nothing else is drawn: this is what that many draws cost on this
// stack with no engine.
// Usage: DrawsLoop <frames> <width> <height> <draws>
#include "BareLoopWindow.h"
#include "FrameMeter.h"
#include "OffscreenPass.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char* const PLACED = "#version 120\n"
						   "attribute vec2 aPosition;\n"
						   "uniform mat4 uModel;\n"
						   "void main() { gl_Position = uModel * vec4(aPosition, 0.0, 1.0); }\n";
const char* const COLOUR = "#version 120\n"
						   "void main() { gl_FragColor = vec4(1.0, 0.8, 0.2, 1.0); }\n";

} // namespace

int main(int argc, char** argv) {
	FrameMeter meter(bareLoopFrames(argc, argv));
	const int draws = argc > 4 ? std::max(1, std::atoi(argv[4]) - 1) : 100;
	GLFWwindow* window = openBareLoopWindow(argc, argv, "Draws");
	if (window == nullptr) {
		return 1;
	}
	OffscreenPass pass;
	if (!pass.make(window)) {
		return 1;
	}
	const GLuint triangle = triangleBuffer(0.1f);
	// One array object per mesh, as each mesh of the scene has its own.
	std::vector<GLuint> meshes(static_cast<size_t>(draws));
	glGenVertexArrays(static_cast<GLsizei>(meshes.size()), meshes.data());
	for (GLuint mesh : meshes) {
		glBindVertexArray(mesh);
		glBindBuffer(GL_ARRAY_BUFFER, triangle);
		glEnableVertexAttribArray(0);
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	}
	const GLuint fill = linkBareProgram(PLACED, COLOUR);
	const GLint model = glGetUniformLocation(fill, "uModel");

	const int perRow = 10;
	return runBareLoop(meter, window, [&]() {
		pass.begin();
		glUseProgram(fill);
		for (int i = 0; i < draws; ++i) {
			const float x = static_cast<float>(i % perRow) * 0.2f - 0.9f;
			const float y = static_cast<float>((i / perRow) % perRow) * 0.2f - 0.9f;
			const float placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
			glBindVertexArray(meshes[static_cast<size_t>(i)]);
			glUniformMatrix4fv(model, 1, GL_FALSE, placed);
			glDrawArrays(GL_TRIANGLES, 0, 3);
		}
		pass.showCentred();
	});
}
