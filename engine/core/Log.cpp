#include "core/Log.h"

bool throwOnWarning = false;
bool throwOnError = false;

namespace {

LogObserver& observer() {
	static LogObserver instance;
	return instance;
}

void notify(LogLevel level, const std::string& message) {
	if (observer()) {
		observer()(level, message);
	}
}

} // namespace

LogObserver setLogObserver(LogObserver newObserver) {
	LogObserver previous = std::move(observer());
	observer() = std::move(newObserver);
	return previous;
}

void logInfo(const std::string& message) {
	notify(LogLevel::Info, message);
}

void logWarning(const std::string& message) {
	notify(LogLevel::Warning, message);
	if (throwOnWarning) {
		throw FernException(message);
	}
}

void logError(const std::string& message) {
	notify(LogLevel::Error, message);
	if (throwOnError) {
		throw FernException(message);
	}
}
