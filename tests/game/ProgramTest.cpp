#include "Poll.h"
#include "TempDir.h"

// GoogleTest first: X11 defines a macro named None.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Between checks of another process: it needs a while to get anywhere.
void shortPause() {
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Other tests' windows come and go while the tree is searched: a window that vanished between
// two requests is not an error here.
int ignoreXErrors(Display*, XErrorEvent*) {
	return 0;
}

Display* openDisplay() {
	XSetErrorHandler(ignoreXErrors);
	return XOpenDisplay(nullptr);
}

// Runs the game binary in `folder`, standard error captured into a file there.
pid_t startGame(const std::filesystem::path& folder) {
	pid_t pid = fork();
	if (pid == 0) {
		if (chdir(folder.c_str()) != 0) {
			_exit(127);
		}
		// Neither stream may hold the test runner's pipes open.
		int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int out = open("/dev/null", O_WRONLY);
		dup2(err, 2);
		dup2(out, 1);
		execl(FERN_GAME_BINARY, FERN_GAME_BINARY, static_cast<char*>(nullptr));
		_exit(127);
	}
	return pid;
}

// Waits for the process to end; -1 when it is still running at the deadline (then killed).
int waitForExit(pid_t pid, std::chrono::seconds limit) {
	int status = 0;
	if (pollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit.count(), shortPause)) {
		return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}
	kill(pid, SIGKILL);
	waitpid(pid, nullptr, 0);
	return -1;
}

long windowPid(Display* display, Window window) {
	Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
	if (pidAtom == None) {
		return -1;
	}
	Atom type;
	int format;
	unsigned long items, after;
	unsigned char* data = nullptr;
	long result = -1;
	if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
		&& data != nullptr && items == 1) {
		result = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
	}
	if (data != nullptr) {
		XFree(data);
	}
	return result;
}

// The top-level window of process `pid`, polled until the deadline.
Window findWindowOf(Display* display, pid_t pid, std::chrono::seconds limit) {
	Window found = None;
	pollUntil(
		[&] {
			Window root, parent;
			Window* children = nullptr;
			unsigned int count = 0;
			if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
				return false;
			}
			for (unsigned int i = 0; i < count && found == None; ++i) {
				if (windowPid(display, children[i]) == pid) {
					found = children[i];
				}
			}
			if (children != nullptr) {
				XFree(children);
			}
			return found != None;
		},
		limit.count(), shortPause);
	return found;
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

// What a window manager sends when the user closes a window.
void sendCloseRequest(Display* display, Window window) {
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &event);
	XFlush(display);
}

} // namespace

TEST(Program, StartsInAnEmptyFolderAndClosesOnRequest) {
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr) << "needs an X server (Xvfb)";
	TempDir dir;
	pid_t pid = startGame(dir.path());
	Window window = findWindowOf(display, pid, std::chrono::seconds(20));
	if (window == None) {
		kill(pid, SIGKILL);
		waitpid(pid, nullptr, 0);
		XCloseDisplay(display);
		FAIL() << "no window appeared; stderr: " << readFileText(dir.file("stderr.txt"));
	}
	EXPECT_EQ(windowName(display, window), "Untitled");
	EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "screenshots"));
	EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "images"));
	EXPECT_NE(readFileText(dir.file("data/config.json")).find("\"title\" : \"Untitled\""), std::string::npos);

	sendCloseRequest(display, window);
	EXPECT_EQ(waitForExit(pid, std::chrono::seconds(20)), 0) << readFileText(dir.file("stderr.txt"));
	XCloseDisplay(display);
}

TEST(Program, TitleComesFromTheSettings) {
	Display* display = openDisplay();
	ASSERT_NE(display, nullptr);
	TempDir dir;
	std::filesystem::create_directory(dir.path() / "data");
	writeFileText(dir.file("data/config.json"), "{\"title\": \"Endless Road\", \"resolution\": {\"x\": 200, \"y\": 100}}");
	pid_t pid = startGame(dir.path());
	Window window = findWindowOf(display, pid, std::chrono::seconds(20));
	ASSERT_NE(window, None) << readFileText(dir.file("stderr.txt"));
	EXPECT_EQ(windowName(display, window), "Endless Road");
	XWindowAttributes attributes;
	XGetWindowAttributes(display, window, &attributes);
	EXPECT_EQ(attributes.width, 200);
	EXPECT_EQ(attributes.height, 100);
	sendCloseRequest(display, window);
	EXPECT_EQ(waitForExit(pid, std::chrono::seconds(20)), 0);
	XCloseDisplay(display);
}

TEST(Program, FatalErrorReachesStandardErrorAndExitCode) {
	TempDir dir;
	std::filesystem::create_directory(dir.path() / "data");
	writeFileText(dir.file("data/config.json"), "{\"title\": ");
	pid_t pid = startGame(dir.path());
	int code = waitForExit(pid, std::chrono::seconds(20));
	EXPECT_NE(code, 0);
	EXPECT_NE(code, -1) << "the program must end, not hang";
	EXPECT_NE(code, 128 + SIGABRT) << "an error must not abort";
	EXPECT_EQ(readFileText(dir.file("stderr.txt")).rfind("JSON parse failed: ", 0), 0u)
		<< readFileText(dir.file("stderr.txt"));
}
