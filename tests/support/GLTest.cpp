/*
 * Opens GLFW windows with a current context and GLEW, and reads pixels back both from GL and from
 * what the X server shows. GLTest::SetUp opens a WIDTH x HEIGHT window, makes it the engine's
 * mainWindow and only then calls setUpGL. TearDown calls tearDownGL, checks for a pending GL error
 * and closes the window. Failure reasons gather in lastFailure, which the GLFW error callback and
 * tryOpenWindow fill and openFailure reads.
 */
#include "GLTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Engine.h"
#include "core/WindowCallbacks.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string lastFailure;

GLFWwindow* tryOpenWindow(int width, int height, bool visible) {
	if (!glfwInit()) {
		// reportGlfwError has already stored GLFW's own description here, so each step wraps it in
		// parentheses.
		lastFailure = "GLFW could not start (" + lastFailure + ")";
		return nullptr;
	}
	glfwDefaultWindowHints();
	glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
	GLFWwindow* window = glfwCreateWindow(width, height, "fern test", nullptr, nullptr);
	if (window == nullptr) {
		lastFailure = "no window with an OpenGL context (" + lastFailure + ")";
		// Each failed try terminates GLFW, so the next attempt starts again from glfwInit.
		glfwTerminate();
		return nullptr;
	}
	glfwMakeContextCurrent(window);
	glewExperimental = GL_TRUE;
	GLenum glew = glewInit();
	if (glew != GLEW_OK) {
		lastFailure = std::string("GLEW could not start: ")
			+ reinterpret_cast<const char*>(glewGetErrorString(glew));
		glfwDestroyWindow(window);
		glfwTerminate();
		return nullptr;
	}
	// GLEW's own probing may leave an error behind.
	while (glGetError() != GL_NO_ERROR) {
	}
	return window;
}

void reportGlfwError(int code, const char* description) {
	std::fprintf(stderr, "GLFW error 0x%x: %s\n", code, description != nullptr ? description : "");
	lastFailure = description != nullptr ? description : "GLFW error";
}

} // namespace

GLFWwindow* openTestWindow(int width, int height, bool visible) {
	glfwSetErrorCallback(reportGlfwError);
	// Cleared on each call, so a reason from an earlier open is not reported.
	lastFailure.clear();
	// A heavily loaded X server occasionally refuses a context; a second try gets one.
	for (int attempt = 0; attempt < 3; ++attempt) {
		if (GLFWwindow* window = tryOpenWindow(width, height, visible)) {
			return window;
		}
	}
	return nullptr;
}

std::string openFailure() {
	const char* display = std::getenv("DISPLAY");
	return lastFailure + "; DISPLAY is " + (display != nullptr ? "\"" + std::string(display) + "\"" : "not set");
}

void closeTestWindow(GLFWwindow* window) {
	if (window != nullptr) {
		glfwDestroyWindow(window);
	}
	glfwTerminate();
}

void GLTest::SetUp() {
	window = openTestWindow(WIDTH, HEIGHT);
	// ASSERT returns from SetUp on failure. setUpGL then never runs, and TearDown skips everything
	// because window is null.
	ASSERT_NE(window, nullptr) << openFailure();
	mainWindow = window;
	glViewport(0, 0, WIDTH, HEIGHT);
	setUpGL();
}

void GLTest::TearDown() {
	if (window != nullptr) {
		tearDownGL();
		// Checked after tearDownGL, so errors made during clean-up also fail the test, and before
		// the context goes away.
		expectNoGLError("end of test");
		mainWindow = nullptr;
		closeTestWindow(window);
		window = nullptr;
	}
}

std::array<uint8_t, 4> GLTest::pixel(int x, int y) {
	std::array<uint8_t, 4> result{};
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, result.data());
	return result;
}

std::vector<uint8_t> GLTest::pixels(int x, int y, int width, int height) {
	return readPixels(x, y, width, height);
}

std::vector<uint8_t> readPixels(int x, int y, int width, int height) {
	std::vector<uint8_t> result(static_cast<size_t>(width) * height * 4);
	// Alignment 1 keeps rows tightly packed to match the buffer. With an alignment of 8 left by
	// other code, a 3-pixel row of 12 bytes would be padded to 16.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, result.data());
	return result;
}

void GLTest::expectNoGLError(const char* where) {
	GLenum error = glGetError();
	// Only the first pending error is reported. The loop drains any others so later checks start
	// clear.
	EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << error << " at " << where;
	while (error != GL_NO_ERROR) {
		error = glGetError();
	}
}

GLuint boundName(GLenum binding) {
	GLint name = 0;
	glGetIntegerv(binding, &name);
	return static_cast<GLuint>(name);
}

std::vector<uint8_t> screenPixels(GLFWwindow* window, int x, int y, int width, int height) {
	std::vector<uint8_t> result(static_cast<size_t>(width) * height * 4, 0);
	Display* display = glfwGetX11Display();
	Window native = glfwGetX11Window(window);
	int windowWidth = 0;
	int windowHeight = 0;
	glfwGetWindowSize(window, &windowWidth, &windowHeight);
	XSync(display, False);
	// X counts rows from the top. In a 64-high window, a rectangle with y=0 and height=4 starts at
	// X row 64-0-4 = 60.
	XImage* image = XGetImage(display, native, x, windowHeight - y - height, static_cast<unsigned>(width),
		static_cast<unsigned>(height), AllPlanes, ZPixmap);
	// A failed XGetImage leaves every pixel zero, alpha included.
	if (image == nullptr) {
		return result;
	}
	for (int row = 0; row < height; ++row) {
		for (int column = 0; column < width; ++column) {
			// X rows run top first, ours bottom first.
			unsigned long value = XGetPixel(image, column, height - 1 - row);
			uint8_t* out = &result[(static_cast<size_t>(row) * width + column) * 4];
			// The fixed shifts expect a 24-bit visual with red, green and blue at bits 16, 8 and
			// 0.
			out[0] = static_cast<uint8_t>((value & image->red_mask) >> 16);
			out[1] = static_cast<uint8_t>((value & image->green_mask) >> 8);
			out[2] = static_cast<uint8_t>(value & image->blue_mask);
			out[3] = 255;
		}
	}
	XDestroyImage(image);
	return result;
}

std::array<uint8_t, 4> screenPixel(GLFWwindow* window, int x, int y) {
	const std::vector<uint8_t> one = screenPixels(window, x, y, 1, 1);
	return {one[0], one[1], one[2], one[3]};
}

std::pair<int, int> windowSize(GLFWwindow* window) {
	int width = 0;
	int height = 0;
	glfwGetWindowSize(window, &width, &height);
	return {width, height};
}

std::pair<int, int> engineWindowSize() {
	std::pair<int, int> size;
	mainWindowSize(&size.first, &size.second);
	return size;
}

void placeOnTop(GLFWwindow* window, int x, int y) {
	glfwSetWindowPos(window, x, y);
	Display* display = glfwGetX11Display();
	XRaiseWindow(display, glfwGetX11Window(window));
	// XSync blocks until the server has handled the move and raise.
	XSync(display, False);
}
