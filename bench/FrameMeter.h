#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Counts drawn frames of one benchmark run and prints what it measured as "key value" lines:
// start to first frame, frame rate and CPU time over a window of frames, resident memory after
// 1,000 frames of that window and at its end, and the peak. The window opens with `arm` and
// closes after `frames`; under callgrind (--instr-atstart=no) only the window is instrumented.
class FrameMeter {
public:
	explicit FrameMeter(uint64_t frames);

	// After every buffer swap.
	void frameDrawn();
	// Opens the measured window at the next frame (a loop arms at once, the game once it plays).
	void arm();
	bool done() const;
	// The "key value" lines, on standard output.
	void report() const;

private:
	using Clock = std::chrono::steady_clock;

	uint64_t windowFrames;
	Clock::time_point started;
	double firstFrameSeconds = -1.0;
	bool armed = false;
	bool finished = false;
	uint64_t counted = 0;
	Clock::time_point windowStart;
	double windowCpuStart = 0.0;
	double windowSeconds = 0.0;
	double windowCpuSeconds = 0.0;
	long rssAfter1000Kb = -1;
	long rssAtEndKb = -1;
};
