#pragma once

#include <functional>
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

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);

// Observer of every message (none by default: the sinks write nothing anywhere).
// Tests use it to read the exact texts; returns the previous observer.
using LogObserver = std::function<void(LogLevel, const std::string&)>;
LogObserver setLogObserver(LogObserver observer);
