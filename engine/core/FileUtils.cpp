#include "core/FileUtils.h"

#include "core/Log.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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

} // namespace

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

std::string fileRefusal(const std::string& path, FileKind kind) {
	const fs::file_status status = statusOf(path);
	if (status.type() != fs::file_type::regular) {
		return typeProblem(status.type());
	}
	std::error_code unknown;
	const std::uintmax_t size = fs::file_size(path, unknown);
	return !unknown && size > fileSizeLimit(kind) ? tooLarge(kind) : "";
}

bool readRegularFile(const std::string& path, FileKind kind, std::string& content, std::string& problem) {
	problem = fileRefusal(path, kind);
	if (!problem.empty()) {
		return false;
	}
	std::ifstream file(path);
	if (!file.is_open()) {
		problem = "could not be opened for reading";
		return false;
	}
	std::string text;
	char chunk[64 * 1024];
	while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
		text.append(chunk, static_cast<size_t>(file.gcount()));
		if (text.size() > fileSizeLimit(kind)) {
			problem = tooLarge(kind);
			return false;
		}
	}
	if (file.bad()) {
		problem = "could not be read";
		return false;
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
	if (statusOf(path).type() != fs::file_type::regular) {
		return false;
	}
	std::ifstream file(path);
	return file.is_open();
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
		logError("File \"" + path + "\" " + (problem.empty() ? "could not be opened for reading" : problem) + ".");
		return false;
	}
	std::ofstream file(path);
	if (!file.is_open()) {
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
