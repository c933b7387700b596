#pragma once

struct GLFWwindow;

// The size of the window the engine made, as the windowing library last reported it: asked once
// when the window is made (and after a resize request of our own, which a window manager may
// adjust), then followed through the library's size callback. On X11 every query is a round trip
// to the server, and a frame reads the size several times.

// Asks the window's size now and follows it from then on; one window is followed at a time.
void followWindowSize(GLFWwindow* window);
// Removes the size callback; the window's size is asked of the library again from then on.
void stopFollowingWindowSize(GLFWwindow* window);
// Asks the followed window's size again (after our own resize request).
void refreshWindowSize(GLFWwindow* window);
// The followed window's last reported size; any other window (tests open their own) is asked.
// No window: 0 x 0.
void knownWindowSize(GLFWwindow* window, int* width, int* height);

// The library's size callback. A minimised window is reported as 0 x 0 on some platforms only.
void onWindowSize(GLFWwindow* window, int width, int height);
