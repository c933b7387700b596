/*
 * Keeps a link at one path swapping among a regular file, a FIFO and /dev/zero on a background
 * thread, and counts how many reads through it run. The constructor makes all three targets and
 * the link before starting the thread; the destructor sets the stop flag and joins it.
 */
#include "SwappingLink.h"

#include "NotAFile.h"
#include "TempDir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

SwappingLink::SwappingLink(const std::string& folder, const std::string& content)
	: fileContent(content), link((fs::path(folder) / "swapping").string()),
	  fifo((fs::path(folder) / "swapping.fifo").string()), next((fs::path(folder) / "swapping.next").string()) {
	// The file's path is not stored; swapUntilStopped builds it again from the link's folder.
	const std::string file = (fs::path(folder) / "swapping.file").string();
	writeFileText(file, content);
	placeNotAFile(NotAFileKind::Fifo, fifo);
	// The link points at the file before the swapping thread starts.
	fs::create_symlink(file, link);
	swapper = std::thread([this] { swapUntilStopped(); });
}

SwappingLink::~SwappingLink() {
	stop = true;
	swapper.join();
}

bool SwappingLink::isRefusalOfWhatIsNotAFile(const std::string& problem) {
	for (const NotAFile& notAFile : notAFiles()) {
		// Folders are skipped because the link is never pointed at one.
		if (notAFile.kind != NotAFileKind::Folder && problem == notAFile.description) {
			return true;
		}
	}
	return false;
}

void SwappingLink::swapUntilStopped() {
	const std::string targets[] = {(fs::path(link).parent_path() / "swapping.file").string(), fifo, "/dev/zero"};
	for (size_t turn = 1; !stop; ++turn) {
		// Turn 1 picks the FIFO, turn 2 /dev/zero, turn 3 the file, and so on, so the first swap
		// already moves away from the file.
		const std::string& target = targets[turn % 3];
		// Clears any temporary link left at that name, since symlink fails when the name exists.
		unlink(next.c_str());
		// rename replaces the link in one step: the path never goes missing.
		// A failure stops the count, which the tests look at.
		if (symlink(target.c_str(), next.c_str()) != 0 || std::rename(next.c_str(), link.c_str()) != 0) {
			return;
		}
		++swapCount;
	}
}

bool SwappingLink::readsPromptly(const std::function<void()>& read, double seconds, long& calls) {
	calls = 0;
	const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	// The loop runs on returnsPromptly's thread until `end`; the extra ten seconds let a last call
	// that started just before `end` finish. The FIFO is the path a writer is opened on, since
	// only it blocks in open.
	return returnsPromptly(
		[&] {
			while (std::chrono::steady_clock::now() < end) {
				read();
				++calls;
			}
		},
		fifo, seconds + 10.0);
}
