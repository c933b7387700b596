/*
 * Swaps the stream's buffer for its own string buffer and puts the saved one back on destruction.
 */
#include "StreamCapture.h"

StreamCapture::StreamCapture(std::ostream& streamIn) : stream(streamIn), previous(streamIn.rdbuf(&buffer)) {}

StreamCapture::~StreamCapture() {
	stream.rdbuf(previous);
}
