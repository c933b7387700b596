#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

// When a switch is on, the matching sink raises FernException carrying the message.
extern bool throwOnWarning;
extern bool throwOnError;

// Not ERROR and the like: the Windows headers define those names as macros.
enum class LogLevel { Info, Warning, Error };

class FernException : public std::runtime_error {
public:
	explicit FernException(const std::string& message) : std::runtime_error(message) {}
};

// Each sink tells the observer, then writes its line: information to standard output, warnings
// ("Warning: ...") and errors ("Error: ...") to standard error. A sink that raises writes
// nothing: whoever ends the program with the exception writes it, once (writeLogLine).
void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);

// Writes the message's line to its level's stream, without telling the observer or raising.
void writeLogLine(LogLevel level, const std::string& message);

// Where a level's lines go (null: nowhere); returns the previous stream. Tests read the lines
// here; the fuzz targets, which feed hostile input by the million, silence them.
std::ostream* setLogStream(LogLevel level, std::ostream* stream);

// Observer of every message, next to the streams (none by default). Tests use it to read the
// exact texts; returns the previous observer.
using LogObserver = std::function<void(LogLevel, const std::string&)>;
LogObserver setLogObserver(LogObserver observer);
