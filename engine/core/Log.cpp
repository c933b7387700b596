#include "core/Log.h"

#include <iostream>

bool throwOnWarning = false;
bool throwOnError = false;

namespace {

LogObserver& observer() {
	static LogObserver instance;
	return instance;
}

std::ostream*& streamOf(LogLevel level) {
	static std::ostream* info = &std::cout;
	static std::ostream* warning = &std::cerr;
	static std::ostream* error = &std::cerr;
	switch (level) {
	case LogLevel::Info:
		return info;
	case LogLevel::Warning:
		return warning;
	case LogLevel::Error:
		break;
	}
	return error;
}

// The line a message of `level` is written as, without its end of line.
std::string logLine(LogLevel level, const std::string& message) {
	switch (level) {
	case LogLevel::Info:
		break;
	case LogLevel::Warning:
		return "Warning: " + message;
	case LogLevel::Error:
		return "Error: " + message;
	}
	return message;
}

void notify(LogLevel level, const std::string& message) {
	if (observer()) {
		observer()(level, message);
	}
}

// A raising sink leaves the line to the code that ends the program with it.
void report(LogLevel level, const std::string& message, bool raise) {
	notify(level, message);
	if (raise) {
		throw FernException(message);
	}
	writeLogLine(level, message);
}

} // namespace

LogObserver setLogObserver(LogObserver newObserver) {
	LogObserver previous = std::move(observer());
	observer() = std::move(newObserver);
	return previous;
}

std::ostream* setLogStream(LogLevel level, std::ostream* stream) {
	std::ostream* previous = streamOf(level);
	streamOf(level) = stream;
	return previous;
}

void writeLogLine(LogLevel level, const std::string& message) {
	std::ostream* stream = streamOf(level);
	if (stream != nullptr) {
		// Flushed: the line must be out before a crash or an exit that follows it.
		*stream << logLine(level, message) << std::endl;
	}
}

void logInfo(const std::string& message) {
	report(LogLevel::Info, message, false);
}

void logWarning(const std::string& message) {
	report(LogLevel::Warning, message, throwOnWarning);
}

void logError(const std::string& message) {
	report(LogLevel::Error, message, throwOnError);
}
