#pragma once

#include "core/Headset.h"

#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;
struct GLFWmonitor;
struct GLFWvidmode;
// FreeType's own declaration of the handle: files that call FreeType include its headers.
typedef struct FT_LibraryRec_* FT_Library;

extern GLFWwindow* mainWindow;
extern GLFWmonitor* selectedMonitor;
extern std::string windowTitle;
// The cursor input mode applied to every new window (captured at start).
extern int cursorMode;
extern FT_Library freeTypeLibrary;

extern bool headsetPresent;
extern Headset::Description headsetDescription;
extern Headset::Handle headsetHandle;

void engineInit();
GLFWwindow* createMainWindow();
void startHeadset();
void engineShutdown();
// Puts the cursor in the middle of the main window, where a focused window lets it move, and
// records that place as the mouse's last report: each new window starts with it.
void centreCursor();

// The main window's size, as the windowing library last reported it (core/WindowSize.h); tests
// may put their own source in its place (an empty function restores the window's). A minimised
// window reports 0 x 0 on some platforms only.
void mainWindowSize(int* width, int* height);
void setWindowSizeSource(std::function<void(int*, int*)> source);
// Asks for a new size of the main window and takes what the library then reports.
void resizeMainWindow(int width, int height);

// With a 0 x 0 resolution in the settings, 90 % of the primary monitor's mode (truncated), brought
// within the selected monitor's mode as fitResolutionToMonitor would (null: unknown) but without
// a warning: nobody wrote it. A missing primary mode is then a FernException "monitor error".
void applyDefaultResolution(const GLFWvidmode* primaryMode, const GLFWvidmode* selectedMode);

// The index of the video mode whose width + height is nearest to the wanted one (first on a tie).
int chooseVideoMode(const GLFWvidmode* modes, int count, int wantedWidth, int wantedHeight);

// The sides a window may have: at least what the game's 64 x 64 picture needs, at most what X11
// windows and the GL framebuffers of any OpenGL 4 context take. The monitor limits them further.
constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 16384;

// One side of the settings' resolution brought into [MIN_WINDOW_SIDE, the monitor's side]
// (MAX_WINDOW_SIDE when the monitor's side is unknown: 0 or less).
int clampWindowSide(int wanted, int monitorSide);

// Brings the settings' resolution into range for the monitor's current mode (null when unknown),
// with a warning naming the setting when it changes. In fullscreen the monitor's mode does not
// bound it, only MIN_WINDOW_SIDE and MAX_WINDOW_SIDE.
void fitResolutionToMonitor(const GLFWvidmode* monitorMode);
