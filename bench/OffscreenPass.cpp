/*
 * Builds the 64 x 64 offscreen target that the pattern loops share, and shows it in the window.
 * make runs once, with the window's context current: it creates a colour texture and a depth
 * renderbuffer behind one framebuffer, plus a quad buffer and the showing program. Each frame,
 * begin binds and clears the target, the caller draws into it, and showCentred returns to the
 * window's framebuffer and draws the texture onto the largest centred square. begin and
 * showCentred set again the bindings they need, since the caller's draws change them.
 */
#include "OffscreenPass.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Compile status is not read here; the link check in linkBareProgram fails when either shader did
// not compile.
GLuint compile(GLenum kind, const char* text) {
	GLuint shader = glCreateShader(kind);
	glShaderSource(shader, 1, &text, nullptr);
	glCompileShader(shader);
	return shader;
}

const char* const SHOW_VERTEX = "#version 120\n"
								"attribute vec2 aPosition;\n"
								"varying vec2 vUv;\n"
								"void main() { vUv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* const SHOW_FRAGMENT = "#version 120\n"
								  "uniform sampler2D uTexture;\n"
								  "varying vec2 vUv;\n"
								  "void main() { gl_FragColor = texture2D(uTexture, vUv); }\n";

} // namespace

GLuint linkBareProgram(const char* vertex, const char* fragment) {
	GLuint program = glCreateProgram();
	glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
	glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
	// The attribute binding takes effect only at link, so it must come before glLinkProgram; every
	// caller points attribute 0 at its vertices.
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

bool OffscreenPass::make(GLFWwindow* window) {
	// The framebuffer size, in pixels, is read once here, and showCentred uses it every frame.
	glfwGetFramebufferSize(window, &windowWidth, &windowHeight);
	glGenTextures(1, &colour);
	glBindTexture(GL_TEXTURE_2D, colour);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIDE, SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	// The texture has a single level, and the default minifying filter wants mipmaps, which would
	// leave the texture incomplete; nearest filtering needs none.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	GLuint depth = 0;
	glGenRenderbuffers(1, &depth);
	glBindRenderbuffer(GL_RENDERBUFFER, depth);
	glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, SIDE, SIDE);
	glGenFramebuffers(1, &frameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
	const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
	// The window's framebuffer is bound again before either return, so a failure leaves drawing
	// aimed at the window.
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	if (!complete) {
		std::fprintf(stderr, "frame buffer incomplete\n");
		return false;
	}
	const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
	glGenBuffers(1, &quad);
	glBindBuffer(GL_ARRAY_BUFFER, quad);
	glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
	show = linkBareProgram(SHOW_VERTEX, SHOW_FRAGMENT);
	glUseProgram(show);
	// The sampler reads unit 0, the default active unit, which is where showCentred binds the
	// colour texture.
	glUniform1i(glGetUniformLocation(show, "uTexture"), 0);
	return true;
}

void OffscreenPass::begin() const {
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	glViewport(0, 0, SIDE, SIDE);
	glEnable(GL_DEPTH_TEST);
	glClearColor(0.05f, 0.05f, 0.2f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void OffscreenPass::showCentred() const {
	const int width = windowWidth;
	const int height = windowHeight;
	const int square = std::min(width, height);
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glDisable(GL_DEPTH_TEST);
	glViewport(0, 0, width, height);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	// For an 800 x 600 window the square is 600, and (800 - 600) / 2 = 100 puts the picture at x
	// 100, y 0, with cleared bars on each side.
	glViewport((width - square) / 2, (height - square) / 2, square, square);
	glUseProgram(show);
	glBindTexture(GL_TEXTURE_2D, colour);
	// Array object 0 is bound so that the attribute setup below goes into the default state and
	// not into the caller's last mesh array.
	glBindVertexArray(0);
	glBindBuffer(GL_ARRAY_BUFFER, quad);
	glEnableVertexAttribArray(0);
	glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	// Four corners drawn as a strip make two triangles that cover the whole viewport.
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

GLuint triangleBuffer(float size) {
	// A size of 0.1 gives the corners (-0.1, -0.1), (0.1, -0.1) and (0, 0.1) in clip space.
	const float corners[] = {-size, -size, size, -size, 0.0f, size};
	GLuint buffer = 0;
	glGenBuffers(1, &buffer);
	glBindBuffer(GL_ARRAY_BUFFER, buffer);
	glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
	return buffer;
}
