// The draw pattern loop with the game's number of draws: each frame the 64 x 64 offscreen pass
// draws <draws> - 1 small meshes, each its own vertex array with its own model matrix (one
// uniform change per draw, as every mesh of a scene has), then a last draw shows the picture as
// the largest centred square. Nothing else is drawn: this is what that many draws cost on this
// stack with no engine.
// Usage: DrawsLoop <frames> <width> <height> <draws>
#include "BareLoopWindow.h"
#include "FrameMeter.h"

#define GL_GLEXT_PROTOTYPES
#include <GLFW/glfw3.h>
#include <GL/glext.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int SIDE = 64;

GLuint compile(GLenum kind, const char* text) {
	GLuint shader = glCreateShader(kind);
	glShaderSource(shader, 1, &text, nullptr);
	glCompileShader(shader);
	return shader;
}

GLuint link(const char* vertex, const char* fragment) {
	GLuint program = glCreateProgram();
	glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
	glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
	glBindAttribLocation(program, 0, "aPosition");
	glLinkProgram(program);
	GLint linked = 0;
	glGetProgramiv(program, GL_LINK_STATUS, &linked);
	if (!linked) {
		std::fprintf(stderr, "shader link failed\n");
		std::exit(1);
	}
	return program;
}

const char* const PLACED = "#version 120\n"
						   "attribute vec2 aPosition;\n"
						   "uniform mat4 uModel;\n"
						   "void main() { gl_Position = uModel * vec4(aPosition, 0.0, 1.0); }\n";
const char* const COLOUR = "#version 120\n"
						   "void main() { gl_FragColor = vec4(1.0, 0.8, 0.2, 1.0); }\n";
const char* const VERTEX = "#version 120\n"
						   "attribute vec2 aPosition;\n"
						   "varying vec2 vUv;\n"
						   "void main() { vUv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const SHOW = "#version 120\n"
						 "uniform sampler2D uTexture;\n"
						 "varying vec2 vUv;\n"
						 "void main() { gl_FragColor = texture2D(uTexture, vUv); }\n";

} // namespace

int main(int argc, char** argv) {
	FrameMeter meter(bareLoopFrames(argc, argv));
	const int draws = argc > 4 ? std::max(1, std::atoi(argv[4]) - 1) : 100;
	GLFWwindow* window = openBareLoopWindow(argc, argv, "Draws");
	if (window == nullptr) {
		return 1;
	}
	int width = 0;
	int height = 0;
	glfwGetFramebufferSize(window, &width, &height);

	GLuint colour = 0;
	glGenTextures(1, &colour);
	glBindTexture(GL_TEXTURE_2D, colour);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIDE, SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	GLuint depth = 0;
	glGenRenderbuffers(1, &depth);
	glBindRenderbuffer(GL_RENDERBUFFER, depth);
	glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, SIDE, SIDE);
	GLuint frameBuffer = 0;
	glGenFramebuffers(1, &frameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
	if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
		std::fprintf(stderr, "frame buffer incomplete\n");
		return 1;
	}
	glBindFramebuffer(GL_FRAMEBUFFER, 0);

	const float triangle[] = {-0.1f, -0.1f, 0.1f, -0.1f, 0.0f, 0.1f};
	const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
	GLuint buffers[2] = {0, 0};
	glGenBuffers(2, buffers);
	glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
	glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
	glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
	glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
	// One array object per mesh, as each mesh of the scene has its own.
	std::vector<GLuint> meshes(static_cast<size_t>(draws) + 1);
	glGenVertexArrays(static_cast<GLsizei>(meshes.size()), meshes.data());
	for (size_t i = 0; i < meshes.size(); ++i) {
		glBindVertexArray(meshes[i]);
		glBindBuffer(GL_ARRAY_BUFFER, buffers[i + 1 == meshes.size() ? 1 : 0]);
		glEnableVertexAttribArray(0);
		glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	}
	const GLuint fill = link(PLACED, COLOUR);
	const GLint model = glGetUniformLocation(fill, "uModel");
	const GLuint show = link(VERTEX, SHOW);
	glUseProgram(show);
	glUniform1i(glGetUniformLocation(show, "uTexture"), 0);

	const int square = std::min(width, height);
	const int perRow = 10;
	meter.arm();
	while (!meter.done() && !glfwWindowShouldClose(window)) {
		glfwPollEvents();
		glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
		glViewport(0, 0, SIDE, SIDE);
		glEnable(GL_DEPTH_TEST);
		glClearColor(0.05f, 0.05f, 0.2f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glUseProgram(fill);
		for (int i = 0; i < draws; ++i) {
			const float x = static_cast<float>(i % perRow) * 0.2f - 0.9f;
			const float y = static_cast<float>((i / perRow) % perRow) * 0.2f - 0.9f;
			const float placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
			glBindVertexArray(meshes[static_cast<size_t>(i)]);
			glUniformMatrix4fv(model, 1, GL_FALSE, placed);
			glDrawArrays(GL_TRIANGLES, 0, 3);
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glDisable(GL_DEPTH_TEST);
		glViewport(0, 0, width, height);
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glViewport((width - square) / 2, (height - square) / 2, square, square);
		glUseProgram(show);
		glBindTexture(GL_TEXTURE_2D, colour);
		glBindVertexArray(meshes.back());
		glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		glfwSwapBuffers(window);
		meter.frameDrawn();
	}
	glfwDestroyWindow(window);
	glfwTerminate();
	meter.report();
	return meter.done() ? 0 : 2;
}
