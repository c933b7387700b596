/*
 * Starts Xvfb through posix_spawnp, reads the display number the server writes to a pipe, and
 * points DISPLAY at it; the destructor ends the server and sets DISPLAY back as it was. runCommand
 * runs shell commands through popen under a five-second timeout, and xdotool uses it to send input
 * to that server.
 */
#include "PrivateDisplay.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PrivateDisplay::PrivateDisplay() {
	const char* current = std::getenv("DISPLAY");
	// Kept so that the destructor can tell an unset DISPLAY from one that was set.
	hadDisplay = current != nullptr;
	if (hadDisplay) {
		previousDisplay = current;
	}

	int fds[2];
	if (pipe(fds) != 0) {
		error = "pipe failed";
		return;
	}
	// Only the write end, whose number goes to -displayfd, is left open in the server; the read
	// end stays with this process.
	fcntl(fds[0], F_SETFD, FD_CLOEXEC);
	std::string fdText = std::to_string(fds[1]);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addclose(&actions, fds[0]);
	// The server's standard streams go to /dev/null, so its output never mixes with the test's.
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	// -terminate: the server ends with its last client, so a test that dies leaves no server behind.
	const char* argv[] = {"Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-terminate", nullptr};
	int spawned = posix_spawnp(&serverPid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent drops its write end so that, once the server's copy closes, read sees end of file
	// instead of waiting.
	close(fds[1]);
	if (spawned != 0) {
		// Marked as no server, so the destructor sends no signal.
		serverPid = -1;
		close(fds[0]);
		error = "could not start Xvfb";
		return;
	}

	// The server writes its display number once it accepts connections.
	std::string number;
	pollfd waitFor{fds[0], POLLIN, 0};
	// Each byte is waited for at most ten seconds; a timeout, end of file or newline ends the
	// number, so a server that writes nothing leaves it empty.
	while (poll(&waitFor, 1, 10000) > 0) {
		char c = 0;
		ssize_t n = read(fds[0], &c, 1);
		if (n <= 0 || c == '\n') {
			break;
		}
		number += c;
	}
	close(fds[0]);
	if (number.empty()) {
		error = "Xvfb gave no display number";
		return;
	}
	// A server that writes "42" and a newline gives the name ":42".
	name = ":" + number;
	setenv("DISPLAY", name.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
	if (serverPid > 0) {
		kill(serverPid, SIGTERM);
		int status = 0;
		// The wait is retried only when a signal interrupted it, so the server is reaped before
		// DISPLAY is changed back.
		while (waitpid(serverPid, &status, 0) < 0 && errno == EINTR) {
		}
	}
	if (hadDisplay) {
		setenv("DISPLAY", previousDisplay.c_str(), 1);
	} else {
		unsetenv("DISPLAY");
	}
}

std::string runCommand(const std::string& command, int* status) {
	std::string output;
	FILE* pipe = popen(("timeout 5 " + command).c_str(), "r");
	// When popen fails, the status is -1 and the output is empty.
	if (pipe == nullptr) {
		if (status != nullptr) {
			*status = -1;
		}
		return output;
	}
	char buffer[256];
	size_t n = 0;
	while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
		output.append(buffer, n);
	}
	int result = pclose(pipe);
	// Only a normal exit gives its exit code; a command ended by a signal gives -1.
	if (status != nullptr) {
		*status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
	}
	return output;
}

void xdotool(const std::string& arguments) {
	int status = -1;
	// Standard error is merged into the output, so a failure shows what xdotool said.
	std::string output = runCommand("xdotool " + arguments + " 2>&1", &status);
	// A failed ASSERT returns from this helper only, not from the test that called it.
	ASSERT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
}
