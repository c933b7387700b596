#include "core/FileUtils.h"

#include "core/Log.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string readWholeFile(const std::string& path) {
	std::ifstream file(path);
	if (!file.is_open()) {
		logError("File \"" + path + "\" could not be opened for reading.");
		return "";
	}
	logInfo("File \"" + path + "\" opened for reading.");
	std::stringstream content;
	content << file.rdbuf();
	file.close();
	logInfo("File \"" + path + "\" read.");
	return content.str();
}

bool fileExists(const std::string& path) {
	std::ifstream file(path);
	return file.is_open();
}

bool filePresent(const std::string& path) {
	std::error_code ec;
	return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found
		&& !ec;
}

bool createFileIfMissing(const std::string& path) {
	if (fileExists(path)) {
		return true;
	}
	// Something that is there but unreadable is left alone: creating it would truncate it.
	if (filePresent(path)) {
		logError("File \"" + path + "\" could not be opened for reading.");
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
