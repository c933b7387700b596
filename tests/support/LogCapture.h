#pragma once

#include "core/Log.h"

#include <string>
#include <utility>
#include <vector>

// Records every message sent to the log sinks while it lives.
class LogCapture {
public:
	LogCapture();
	~LogCapture();

	std::vector<std::pair<LogLevel, std::string>> messages;

	// Messages of one level, in order.
	std::vector<std::string> of(LogLevel level) const;
	bool has(LogLevel level, const std::string& text) const;
	int count(LogLevel level, const std::string& text) const;

private:
	LogObserver previous;
};
