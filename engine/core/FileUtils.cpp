#include "core/FileUtils.h"

#include "core/Log.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// No FIFOs to wait on here: a plain open, examined the same way.
using FileStatus = struct _stat64;
int openWithoutWaiting(const char* path) {
	return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int statusOfOpen(int fd, FileStatus* status) {
	return _fstat64(fd, status);
}
long long readSome(int fd, char* into, size_t size) {
	return _read(fd, into, static_cast<unsigned>(size));
}
void closeFile(int fd) {
	_close(fd);
}
int createNew(const char* path) {
	return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
#else
using FileStatus = struct stat;
// A FIFO with no writer opens at once instead of waiting; a terminal does not become ours.
int openWithoutWaiting(const char* path) {
	int fd;
	do {
		fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	} while (fd < 0 && errno == EINTR);
	return fd;
}
int statusOfOpen(int fd, FileStatus* status) {
	return fstat(fd, status);
}
long long readSome(int fd, char* into, size_t size) {
	ssize_t got;
	do {
		got = read(fd, into, size);
	} while (got < 0 && errno == EINTR);
	return got;
}
void closeFile(int fd) {
	close(fd);
}
int createNew(const char* path) {
	return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
}
#endif

// A descriptor closed when it goes out of scope; -1 while nothing is open.
struct OpenFile {
	OpenFile() = default;
	~OpenFile() {
		if (fd >= 0) {
			closeFile(fd);
		}
	}
	OpenFile(const OpenFile&) = delete;
	OpenFile& operator=(const OpenFile&) = delete;
	int fd = -1;
};

constexpr std::uintmax_t MIB = 1024 * 1024;

const char* kindName(FileKind kind) {
	switch (kind) {
	case FileKind::Data:
		return "JSON data";
	case FileKind::Shader:
		return "a shader source";
	case FileKind::Mesh:
		return "a mesh";
	case FileKind::Picture:
		return "a picture";
	case FileKind::Sound:
		return "a sound";
	case FileKind::Font:
		break;
	}
	return "a font";
}

std::string tooLarge(FileKind kind) {
	return "is larger than the " + std::to_string(fileSizeLimit(kind) / MIB) + " MiB allowed for " + kindName(kind);
}

// Empty for a regular file or nothing at all (nor anything that cannot be examined).
std::string typeProblem(fs::file_type type) {
	switch (type) {
	case fs::file_type::regular:
	case fs::file_type::not_found:
	case fs::file_type::none:
		return "";
	case fs::file_type::directory:
		return "is a folder, not a regular file";
	case fs::file_type::fifo:
		return "is a FIFO, not a regular file";
	case fs::file_type::character:
	case fs::file_type::block:
		return "is a device, not a regular file";
	case fs::file_type::socket:
		return "is a socket, not a regular file";
	default:
		return "is not a regular file";
	}
}

fs::file_status statusOf(const std::string& path) {
	std::error_code ignored;
	return fs::status(path, ignored);
}

fs::file_type typeOfMode(unsigned mode) {
	switch (mode & S_IFMT) {
	case S_IFREG:
		return fs::file_type::regular;
	case S_IFDIR:
		return fs::file_type::directory;
	case S_IFCHR:
		return fs::file_type::character;
#ifndef _WIN32
	case S_IFIFO:
		return fs::file_type::fifo;
	case S_IFBLK:
		return fs::file_type::block;
	case S_IFSOCK:
		return fs::file_type::socket;
#endif
	default:
		return fs::file_type::unknown;
	}
}

// Opens `path` into `file` when it is a regular file, with its size; otherwise false with why in
// `problem`. What is examined is the open file itself, so a link swapped meanwhile cannot lead
// the read elsewhere. The path is looked at first as well, so that what is plainly no file is
// not even opened (opening a device may do something).
bool openRegular(const std::string& path, OpenFile& file, std::uintmax_t& size, std::string& problem) {
	problem = typeProblem(statusOf(path).type());
	if (!problem.empty()) {
		return false;
	}
	file.fd = openWithoutWaiting(path.c_str());
	FileStatus status{};
	if (file.fd < 0 || statusOfOpen(file.fd, &status) != 0) {
		problem = FILE_NOT_OPENED;
		return false;
	}
	const fs::file_type type = typeOfMode(static_cast<unsigned>(status.st_mode));
	if (type != fs::file_type::regular) {
		problem = typeProblem(type);
		return false;
	}
	size = static_cast<std::uintmax_t>(status.st_size);
	return true;
}

} // namespace

const char* const FILE_NOT_OPENED = "could not be opened for reading";

// Every refusal (typeProblem, tooLarge) says what the file "is".
bool isRefusal(const std::string& problem) {
	return problem.rfind("is ", 0) == 0;
}

std::uintmax_t fileSizeLimit(FileKind kind) {
	switch (kind) {
	case FileKind::Data:
		return 4 * MIB;
	case FileKind::Shader:
		return 1 * MIB;
	case FileKind::Mesh:
	case FileKind::Picture:
	case FileKind::Sound:
		return 64 * MIB;
	case FileKind::Font:
		break;
	}
	return 32 * MIB;
}

bool readRegularFile(const std::string& path, FileKind kind, std::string& content, std::string& problem) {
	OpenFile file;
	std::uintmax_t size = 0;
	if (!openRegular(path, file, size, problem)) {
		return false;
	}
	const std::uintmax_t limit = fileSizeLimit(kind);
	if (size > limit) {
		problem = tooLarge(kind);
		return false;
	}
	std::string text;
	text.reserve(static_cast<size_t>(size));
	char chunk[64 * 1024];
	for (;;) {
		const long long got = readSome(file.fd, chunk, sizeof chunk);
		if (got < 0) {
			problem = "could not be read";
			return false;
		}
		if (got == 0) {
			break;
		}
		text.append(chunk, static_cast<size_t>(got));
		// It may have grown since it was examined.
		if (text.size() > limit) {
			problem = tooLarge(kind);
			return false;
		}
	}
	content = std::move(text);
	return true;
}

std::string readWholeFile(const std::string& path, FileKind kind) {
	std::string content;
	std::string problem;
	if (!readRegularFile(path, kind, content, problem)) {
		logError("File \"" + path + "\" " + problem + ".");
		return "";
	}
	logInfo("File \"" + path + "\" opened for reading.");
	logInfo("File \"" + path + "\" read.");
	return content;
}

bool fileExists(const std::string& path) {
	OpenFile file;
	std::uintmax_t size = 0;
	std::string problem;
	return openRegular(path, file, size, problem);
}

bool filePresent(const std::string& path) {
	std::error_code ec;
	return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool createFileIfMissing(const std::string& path) {
	if (fileExists(path)) {
		return true;
	}
	// Something that is there but unreadable is left alone: creating it would truncate it.
	if (filePresent(path)) {
		const std::string problem = typeProblem(statusOf(path).type());
		logError("File \"" + path + "\" " + (problem.empty() ? FILE_NOT_OPENED : problem) + ".");
		return false;
	}
	// Only ever a new file: whatever appeared there meanwhile is neither truncated nor waited on.
	OpenFile file;
	file.fd = createNew(path.c_str());
	if (file.fd < 0) {
		logError("File \"" + path + "\" could not be created.");
		return false;
	}
	return true;
}

std::string dateTimeStamp() {
	std::time_t now = std::time(nullptr);
	std::tm local{};
#ifdef _WIN32
	localtime_s(&local, &now);
#else
	localtime_r(&now, &local);
#endif
	std::ostringstream out;
	out << (local.tm_year + 1900) << "-" << (local.tm_mon + 1) << "-" << local.tm_mday << "_"
		<< static_cast<long long>(now);
	return out.str();
}
