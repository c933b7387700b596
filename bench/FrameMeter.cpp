#include "FrameMeter.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

double processCpuSeconds() {
	timespec now{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Resident set size now, in KiB (the second field of statm counts pages).
long residentKb() {
	std::ifstream statm("/proc/self/statm");
	long size = 0;
	long resident = -1;
	if (!(statm >> size >> resident)) {
		return -1;
	}
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

FrameMeter::FrameMeter(uint64_t frames) : windowFrames(frames), started(Clock::now()) {}

void FrameMeter::arm() {
	armed = true;
}

bool FrameMeter::done() const {
	return finished;
}

void FrameMeter::frameDrawn() {
	if (firstFrameSeconds < 0.0) {
		firstFrameSeconds = std::chrono::duration<double>(Clock::now() - started).count();
	}
	if (!armed || finished) {
		return;
	}
	if (counted == 0) {
		windowStart = Clock::now();
		windowCpuStart = processCpuSeconds();
		// Instrumentation, unlike collection, holds for every thread: the driver's rasterizer
		// threads work on the frame too.
		CALLGRIND_START_INSTRUMENTATION;
	}
	counted += 1;
	if (counted == 1001) {
		rssAfter1000Kb = residentKb();
	}
	// The frame that opened the window is its start mark: `windowFrames` more complete it.
	if (counted == windowFrames + 1) {
		CALLGRIND_STOP_INSTRUMENTATION;
		windowSeconds = std::chrono::duration<double>(Clock::now() - windowStart).count();
		windowCpuSeconds = processCpuSeconds() - windowCpuStart;
		rssAtEndKb = residentKb();
		finished = true;
	}
}

void FrameMeter::report() const {
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	const double frames = static_cast<double>(windowFrames);
	std::printf("first_frame_s %.4f\n", firstFrameSeconds);
	std::printf("frames %llu\n", static_cast<unsigned long long>(finished ? windowFrames : 0));
	std::printf("fps %.2f\n", finished && windowSeconds > 0.0 ? frames / windowSeconds : 0.0);
	std::printf("cpu_ms_per_frame %.4f\n", finished ? windowCpuSeconds * 1000.0 / frames : 0.0);
	std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
	std::printf("rss_1000_kb %ld\n", rssAfter1000Kb);
	std::printf("rss_end_kb %ld\n", rssAtEndKb);
	std::fflush(stdout);
}
