/*
 * Records log messages by installing an observer for the capture's lifetime and restoring the
 * previous one on destruction. Nested captures are restored correctly only when destroyed in
 * reverse order of creation.
 */
#include "LogCapture.h"

LogCapture::LogCapture() {
	// The lambda holds this, so the capture must stay in place while its observer is installed.
	previous = setLogObserver([this](LogLevel level, const std::string& text) { messages.emplace_back(level, text); });
}

LogCapture::~LogCapture() {
	setLogObserver(previous);
}

std::vector<std::string> LogCapture::of(LogLevel level) const {
	std::vector<std::string> result;
	for (const auto& message : messages) {
		if (message.first == level) {
			result.push_back(message.second);
		}
	}
	return result;
}

bool LogCapture::has(LogLevel level, const std::string& text) const {
	return count(level, text) > 0;
}

int LogCapture::count(LogLevel level, const std::string& text) const {
	int n = 0;
	for (const auto& message : messages) {
		if (message.first == level && message.second == text) {
			++n;
		}
	}
	return n;
}
