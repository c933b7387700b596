#pragma once

#include <cstdint>
#include <string>

// What a file is read as; each kind has its size limit.
enum class FileKind { Data, Shader, Mesh, Picture, Sound, Font };

// The largest file of each kind that is read: far above anything the game ships, low enough that
// a hostile file cannot take the memory. The README lists them.
std::uintmax_t fileSizeLimit(FileKind kind);

// The whole file, when it is a regular file within its kind's limit (read no further than that,
// should it grow meanwhile); otherwise false with why in `problem` ("could not be opened for
// reading" or a refusal). Opened once, without waiting on a FIFO, and examined and read through
// that one open file, so a link swapped under the path cannot make it block. Reports nothing.
bool readRegularFile(const std::string& path, FileKind kind, std::string& content, std::string& problem);

// What readRegularFile says of a file that does not open (a missing one, one not permitted): each
// loader words that as its library used to.
extern const char* const FILE_NOT_OPENED;
// Whether readRegularFile's `problem` refuses what is at the path for what it is (no regular file,
// too large), rather than saying that it did not open or could not be read.
bool isRefusal(const std::string& problem);

// readRegularFile, reporting: information on success, otherwise the error
// "File \"<path>\" <problem>." and an empty text.
std::string readWholeFile(const std::string& path, FileKind kind = FileKind::Data);
// True when `path` is a regular file that opens for reading, examined once open as
// readRegularFile does.
bool fileExists(const std::string& path);
// True when anything (even an unreadable file) is at the path.
bool filePresent(const std::string& path);
// Creates an empty file when none exists; never truncates (or opens) anything that is there.
bool createFileIfMissing(const std::string& path);
// Local date as year-month-day without leading zeros, "_", then epoch seconds: 2016-4-17_1460912345
std::string dateTimeStamp();
