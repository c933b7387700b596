/*
 * Starts the game as a child process in a folder of its own and drives it through the X server. It
 * finds the game's top-level window by the _NET_WM_PID property, waits on the window's size, sends
 * close requests, moves the focus and gives input through xdotool. The waiting functions poll
 * against a steady-clock deadline. openDisplay installs a process-wide X error handler that
 * ignores every error, so the tree searches can outlast windows that vanish.
 */
#include "GameProcess.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Other tests' windows come and go while the tree is searched: a window that vanished between
// two requests is not an error here.
int ignoreXErrors(Display*, XErrorEvent*) {
	return 0;
}

long windowPid(Display* display, Window window) {
	// With only_if_exists True, the call gives None when no client has made the atom yet, so no
	// window can carry a pid.
	Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
	if (pidAtom == None) {
		return -1;
	}
	Atom type;
	int format;
	unsigned long items, after;
	unsigned char* data = nullptr;
	long result = -1;
	// Asks for one 32-bit item. Xlib returns format-32 data as longs, hence the unsigned long
	// read.
	if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
		&& data != nullptr && items == 1) {
		result = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
	}
	if (data != nullptr) {
		XFree(data);
	}
	return result;
}

} // namespace

Display* openDisplay() {
	XSetErrorHandler(ignoreXErrors);
	return XOpenDisplay(nullptr);
}

pid_t startProgram(const std::string& binary, const std::filesystem::path& folder, const ProgramEnvironment& environment) {
	std::error_code ignored;
	// Both filesystem calls take an error_code, so failures here are ignored rather than thrown.
	if (!std::filesystem::exists(folder / "assets", ignored)) {
		std::filesystem::create_directory_symlink(std::filesystem::path(FERN_SOURCE_DIR) / "assets", folder / "assets", ignored);
	}
	pid_t pid = fork();
	if (pid == 0) {
		// Runs in the child only. It leaves through _exit with 127 on failure, so the parent's
		// exit handlers do not run a second time.
		if (chdir(folder.c_str()) != 0) {
			_exit(127);
		}
		for (const auto& variable : environment) {
			if (variable.second) {
				setenv(variable.first.c_str(), variable.second->c_str(), 1);
			} else {
				unsetenv(variable.first.c_str());
			}
		}
		// Neither stream may hold the test runner's pipes open.
		int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		dup2(err, 2);
		dup2(out, 1);
		execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
		_exit(127);
	}
	return pid;
}

int waitForExit(pid_t pid, std::chrono::seconds limit, long* peakKilobytes) {
	auto deadline = Clock::now() + limit;
	// WNOHANG makes wait4 return at once while the child still runs, so the deadline can be
	// checked. On Linux, ru_maxrss is in kilobytes.
	while (Clock::now() < deadline) {
		int status = 0;
		struct rusage usage {};
		if (wait4(pid, &status, WNOHANG, &usage) == pid) {
			if (peakKilobytes != nullptr) {
				*peakKilobytes = usage.ru_maxrss;
			}
			// A child ended by a signal is mapped as a shell does: SIGKILL (9) gives 137.
			return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	kill(pid, SIGKILL);
	// Reaps the killed child so that no zombie is left behind.
	waitpid(pid, nullptr, 0);
	return -1;
}

Window findWindowOf(Display* display, pid_t pid, std::chrono::seconds limit) {
	auto deadline = Clock::now() + limit;
	while (Clock::now() < deadline) {
		Window root, parent;
		Window* children = nullptr;
		unsigned int count = 0;
		// Only the root's direct children are searched.
		if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
			for (unsigned int i = 0; i < count; ++i) {
				if (windowPid(display, children[i]) == pid) {
					Window found = children[i];
					XFree(children);
					return found;
				}
			}
			if (children != nullptr) {
				XFree(children);
			}
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	return None;
}

bool waitForSquareWindow(Display* display, Window window, std::chrono::seconds limit) {
	auto deadline = Clock::now() + limit;
	XWindowAttributes attributes;
	// The do-while reads the attributes at least once, so a limit of zero still gives one answer.
	do {
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		if (!XGetWindowAttributes(display, window, &attributes)) {
			return false;
		}
	} while (attributes.width != attributes.height && Clock::now() < deadline);
	return attributes.width == attributes.height;
}

std::string windowName(Display* display, Window window) {
	char* name = nullptr;
	std::string result;
	if (XFetchName(display, window, &name) && name != nullptr) {
		result = name;
		XFree(name);
	}
	return result;
}

void sendCloseRequest(Display* display, Window window) {
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	// The first data word names the protocol that the WM_PROTOCOLS message carries.
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &event);
	XFlush(display);
}

void focusAwayAndBack(Display* display, Window game) {
	Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
	XMapWindow(display, other);
	XSync(display, False);
	XSetInputFocus(display, other, RevertToParent, CurrentTime);
	XSync(display, False);
	// The pauses give the game time to handle the focus-out and focus-in events.
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
	XSetInputFocus(display, game, RevertToParent, CurrentTime);
	XSync(display, False);
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
	XDestroyWindow(display, other);
	XSync(display, False);
}

bool xdo(const std::string& arguments) {
	// Output is discarded. The status is 0 only when the shell runs and xdotool succeeds.
	return std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str()) == 0;
}
