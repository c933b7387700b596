/*
 * Makes things that stand where a file is read but are no regular file, and runs a read on its own
 * thread so that a hang on a FIFO shows up as a failed result instead of a stuck test.
 * returnsPromptly waits through pollUntil, then keeps opening the FIFO for writing until the
 * reader has finished.
 */
#include "NotAFile.h"

#include "Poll.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const std::vector<NotAFile>& notAFiles() {
	static const std::vector<NotAFile> all = {
		{"Fifo", NotAFileKind::Fifo, "is a FIFO, not a regular file"},
		{"DevZero", NotAFileKind::Device, "is a device, not a regular file"},
		{"Folder", NotAFileKind::Folder, "is a folder, not a regular file"},
	};
	return all;
}

void placeNotAFile(NotAFileKind kind, const std::string& path) {
	std::error_code ignored;
	// Clearing the path first lets a placement repeat over an earlier one; a path that does not
	// exist is no error here.
	std::filesystem::remove(path, ignored);
	switch (kind) {
	case NotAFileKind::Fifo:
		if (mkfifo(path.c_str(), 0644) != 0) {
			throw std::runtime_error("mkfifo failed: " + path);
		}
		break;
	case NotAFileKind::Device:
		std::filesystem::create_symlink("/dev/zero", path);
		break;
	case NotAFileKind::Folder:
		std::filesystem::create_directory(path);
		break;
	}
}

bool returnsPromptly(const std::function<void()>& read, const std::string& path, double seconds) {
	std::atomic<bool> done{false};
	std::thread reader([&] {
		read();
		done = true;
	});
	// Only this first wait decides the result; the loop below runs whether the read was prompt or
	// not.
	const bool prompt = pollUntil([&] { return done.load(); }, seconds);
	while (!done) {
		// A non-blocking open for writing succeeds on a FIFO only while a reader has it open, and
		// that open is what lets a reader blocked in its own open go on.
		const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
		if (writer >= 0) {
			close(writer);
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	// Joining before returning keeps `done`, which the thread sets by reference, alive for as long
	// as the thread runs.
	reader.join();
	return prompt;
}
