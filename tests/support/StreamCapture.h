#pragma once

#include <ostream>
#include <sstream>
#include <string>

// Takes what is written to a standard stream (std::cerr, std::cout) while it lives.
class StreamCapture {
public:
	explicit StreamCapture(std::ostream& stream);
	~StreamCapture();
	StreamCapture(const StreamCapture&) = delete;
	StreamCapture& operator=(const StreamCapture&) = delete;

	std::string text() const { return buffer.str(); }

private:
	std::ostream& stream;
	std::stringbuf buffer;
	std::streambuf* previous;
};
