// The road game for a counted number of frames, for the soak run (scripts/soak drives it with
// real X input): the program's own objects and frame loop, plus a frame count, every message on
// the log shown, and the resident memory watched.
//
// Usage: RoadGameSoak [FRAMES]   (100000 by default)
// Exit codes: 0 clean; 1 an error ended the program; 2 an error was logged; 3 memory grew.

#include "PlayRoadGame.h"
#include "core/Log.h"
#include "core/Step.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Resident set size in KiB, from /proc.
long residentKiB() {
	std::ifstream statm("/proc/self/statm");
	long pages = 0, resident = 0;
	statm >> pages >> resident;
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv) {
	const uint64_t frames = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
	int errors = 0;
	// The program itself shows nothing of its log: here every warning and error is visible.
	setLogObserver([&errors](LogLevel level, const std::string& message) {
		if (level == LogLevel::Error) {
			++errors;
			std::cerr << "error: " << message << std::endl;
		} else if (level == LogLevel::Warning) {
			std::cout << "warning: " << message << std::endl;
		}
	});
	// Memory is compared from the end of the warm-up (a quarter of the run) to the end.
	long warmedUp = 0, largest = 0;
	uint64_t reported = 0;
	const uint64_t every = frames / 20 > 0 ? frames / 20 : 1;
	const int code = playRoadGame([&](MY_Game&) {
		if (frameStep.cycles >= reported + every) {
			reported = frameStep.cycles;
			const long rss = residentKiB();
			std::cout << "frame " << reported << " rss " << rss << " KiB" << std::endl;
			if (reported >= frames / 4) {
				warmedUp = warmedUp == 0 ? rss : warmedUp;
				largest = rss > largest ? rss : largest;
			}
		}
		return frameStep.cycles < frames;
	});
	std::cout << "frames " << frameStep.cycles << std::endl;
	if (code != 0) {
		return code;
	}
	if (errors > 0) {
		return 2;
	}
	// Flat: at most a tenth more than after the warm-up (and at least 16 MiB of slack for caches).
	if (warmedUp > 0 && largest > warmedUp + warmedUp / 10 + 16 * 1024) {
		std::cerr << "resident memory grew from " << warmedUp << " KiB to " << largest << " KiB" << std::endl;
		return 3;
	}
	return 0;
}
