#pragma once

#include <functional>
#include <string>
#include <vector>

// What may stand where a file is read and is no regular file.
enum class NotAFileKind { Fifo, Device, Folder };

struct NotAFile {
	const char* name;
	NotAFileKind kind;
	// How a refusal describes it: "is a FIFO, not a regular file".
	const char* description;
};

// A FIFO nobody writes to (opening it for reading blocks), /dev/zero (a device whose reading never
// ends) and a folder.
const std::vector<NotAFile>& notAFiles();

// Puts one at `path`; the device through a link to it.
void placeNotAFile(NotAFileKind kind, const std::string& path);

// Runs `read` on a thread of its own and tells whether it returned within `seconds`. A read
// still stuck opening a FIFO at `path` is then let go (a writer comes and goes), so that the
// test reports the hang instead of hanging.
bool returnsPromptly(const std::function<void()>& read, const std::string& path, double seconds = 10.0);
