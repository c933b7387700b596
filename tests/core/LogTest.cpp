/*
 * Checks the three log sinks. Each writes one prefixed line to its standard stream and notifies
 * LogCapture observers. A sink whose throw flag is set throws FernException and writes nothing,
 * and setLogStream can move or silence a level's stream.
 */
#include "LogCapture.h"
#include "StreamCapture.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

struct Sink {
	const char* name;
	std::function<void(const std::string&)> send;
	bool* raises;
	// What standard output and standard error then show.
	const char* out;
	const char* err;
};

// The info sink has no throw flag, so the raising test skips it.
const Sink SINKS[] = {
	{"info", logInfo, nullptr, "Loaded.\n", ""},
	{"warning", logWarning, &throwOnWarning, "", "Warning: Loaded.\n"},
	{"error", logError, &throwOnError, "", "Error: Loaded.\n"},
};

} // namespace

TEST(Log, EachSinkWritesItsLineToItsStandardStream) {
	for (const Sink& sink : SINKS) {
		SCOPED_TRACE(sink.name);
		StreamCapture out(std::cout);
		StreamCapture err(std::cerr);
		LogCapture log;
		sink.send("Loaded.");
		EXPECT_EQ(out.text(), sink.out);
		EXPECT_EQ(err.text(), sink.err);
		EXPECT_EQ(log.messages.size(), 1u) << "the observer hears it too";
	}
}

// The exception ends the program, and whoever ends it writes the line: written here as well,
// the user would read it twice.
TEST(Log, ARaisingSinkWritesNothing) {
	for (const Sink& sink : SINKS) {
		if (sink.raises == nullptr) {
			continue;
		}
		SCOPED_TRACE(sink.name);
		StreamCapture out(std::cout);
		StreamCapture err(std::cerr);
		LogCapture log;
		*sink.raises = true;
		EXPECT_THROW(sink.send("Loaded."), FernException);
		*sink.raises = false;
		EXPECT_EQ(out.text(), "");
		EXPECT_EQ(err.text(), "");
		EXPECT_EQ(log.messages.size(), 1u);
	}
}

TEST(Log, AStreamCanBeRedirectedOrSilenced) {
	StreamCapture err(std::cerr);
	std::ostringstream elsewhere;
	// setLogStream returns the stream it replaces so the test can restore it; nullptr silences the
	// level.
	std::ostream* previous = setLogStream(LogLevel::Warning, &elsewhere);
	EXPECT_EQ(previous, &std::cerr);
	logWarning("moved");
	setLogStream(LogLevel::Warning, nullptr);
	logWarning("gone");
	setLogStream(LogLevel::Warning, previous);
	logWarning("back");
	EXPECT_EQ(elsewhere.str(), "Warning: moved\n");
	EXPECT_EQ(err.text(), "Warning: back\n");
}
