#pragma once

// The real game program, started as a player starts it, in a folder of its own, and the X
// requests that drive and watch it.

#include <X11/Xlib.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>

// A connection to $DISPLAY that ignores errors about windows that vanished meanwhile.
Display* openDisplay();

// Variables of the program's environment: each set to its value, or removed when it has none.
using ProgramEnvironment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs `binary` (the game) in `folder` with `environment` applied, standard error captured into
// "stderr.txt" there and standard output into "stdout.txt". The folder gets the repo's assets (a
// link) unless it has its own.
pid_t startProgram(const std::string& binary, const std::filesystem::path& folder, const ProgramEnvironment& environment = {});

// Only the test programs that start the game know where it is.
#ifdef FERN_GAME_BINARY
inline pid_t startGame(const std::filesystem::path& folder, const ProgramEnvironment& environment = {}) {
	return startProgram(FERN_GAME_BINARY, folder, environment);
}
#endif

// Waits for the process to end: its exit code, 128 + signal when a signal ended it, or -1 when
// it was still running at the deadline (then killed). `peakKilobytes`, when given, receives the
// most resident memory the process ever had.
int waitForExit(pid_t pid, std::chrono::seconds limit, long* peakKilobytes = nullptr);

// The top-level window of process `pid`, polled until the deadline; None when none appeared.
Window findWindowOf(Display* display, pid_t pid, std::chrono::seconds limit);

// Polls until the game has squared its window (its first frames have run); false at the deadline.
bool waitForSquareWindow(Display* display, Window window, std::chrono::seconds limit);

std::string windowName(Display* display, Window window);

// What a window manager sends when the user closes a window.
void sendCloseRequest(Display* display, Window window);

// Moves the keyboard focus to a window of our own and back to the game's.
void focusAwayAndBack(Display* display, Window game);

// Real input through the X server, as a player gives it: xdotool with these arguments.
bool xdo(const std::string& arguments);
