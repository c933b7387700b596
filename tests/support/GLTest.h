#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Gives each test a real window with a compatibility OpenGL context (Xvfb + Mesa in CI) as the
// engine's mainWindow. Any GL error left at the end of a test fails it.
//
// A window that cannot be made fails the test with the reason, and then nothing else of the
// fixture runs: derived fixtures put their own set-up in setUpGL and their clean-up in tearDownGL
// (each override calling its base's), which run only while a context exists.
class GLTest : public ::testing::Test {
protected:
	static constexpr int WIDTH = 64;
	static constexpr int HEIGHT = 64;

	void SetUp() final;
	void TearDown() final;
	virtual void setUpGL() {}
	virtual void tearDownGL() {}

	// Reads one RGBA pixel of the bound read framebuffer (origin bottom-left).
	std::array<uint8_t, 4> pixel(int x, int y);
	// Reads a whole rectangle, bottom row first.
	std::vector<uint8_t> pixels(int x, int y, int width, int height);
	// Fails the current test on a pending GL error and clears it.
	void expectNoGLError(const char* where = "");

	GLFWwindow* window = nullptr;
};

// A rectangle of the bound read framebuffer, RGBA, bottom row first; for tests without the fixture.
std::vector<uint8_t> readPixels(int x, int y, int width, int height);

// The object name bound at a binding point (GL_VERTEX_ARRAY_BINDING, GL_TEXTURE_BINDING_2D...).
GLuint boundName(GLenum binding);

// Opens a window with a current context and GLEW; for tests that do not use the fixture. On
// failure it returns null and openFailure() says why.
GLFWwindow* openTestWindow(int width, int height, bool visible = true);
std::string openFailure();
void closeTestWindow(GLFWwindow* window);
// The window's size as GLFW reports it: (width, height).
std::pair<int, int> windowSize(GLFWwindow* window);
// The main window's size as the engine knows it (mainWindowSize): (width, height).
std::pair<int, int> engineWindowSize();
// Moves the window and raises it above every other window.
void placeOnTop(GLFWwindow* window, int x, int y);
// What the X server shows of the window at (x, y), origin bottom-left: the swapped frame. Only
// a PrivateDisplay makes it certain: on the shared server other tests' windows may cover it.
std::array<uint8_t, 4> screenPixel(GLFWwindow* window, int x, int y);
// The same for a rectangle, RGBA (alpha 255, as the screen shows it), bottom row first.
std::vector<uint8_t> screenPixels(GLFWwindow* window, int x, int y, int width, int height);
