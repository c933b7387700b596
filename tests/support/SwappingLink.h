#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// A symbolic link that a thread of its own points, over and over, at a regular file, at a FIFO
// nobody writes to and at /dev/zero, each time by renaming a new link over it: whoever opens
// the path reaches one of the three whole, and a check made on the path before the open says
// nothing about what the open reaches.
class SwappingLink {
public:
	// The link and its file are made in `folder`; the file holds `content`. Swapping starts at once.
	SwappingLink(const std::string& folder, const std::string& content);
	// Stops swapping.
	~SwappingLink();
	SwappingLink(const SwappingLink&) = delete;
	SwappingLink& operator=(const SwappingLink&) = delete;

	const std::string& path() const { return link; }
	const std::string& content() const { return fileContent; }
	// Whether `problem` is how a refusal describes what the link may reach instead of the file:
	// "is a FIFO, not a regular file" or "is a device, not a regular file".
	static bool isRefusalOfWhatIsNotAFile(const std::string& problem);
	// How often the link was swapped so far.
	long swaps() const { return swapCount.load(); }

	// Calls `read` again and again on a thread of its own for `seconds`; false when a call had not
	// returned well after that. A call stuck opening the FIFO is then let go (a writer comes and
	// goes), so that the test reports the hang instead of hanging. Returns how many calls ran in
	// `calls`.
	bool readsPromptly(const std::function<void()>& read, double seconds, long& calls);

private:
	std::string fileContent;
	std::string link;
	std::string fifo;
	std::string next;
	std::atomic<bool> stop{false};
	std::atomic<long> swapCount{0};
	std::thread swapper;

	void swapUntilStopped();
};
