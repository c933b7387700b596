// The road game for a counted number of frames, for the soak run (scripts/soak drives it with
// real X input): the program's own objects and frame loop, plus a frame count, its warnings and
// errors shown, the resident memory watched, and what the input did: a line "started" after the
// first step (input sent before it may fall into the start-up), "scene <key>" at each scene switch
// and "fullscreen on" or "fullscreen off" at each toggle as they happen, and at the end
// "took effect: S scene switches, F fullscreen toggles, P screenshots".
//
// Usage: RoadGameSoak [FRAMES]   (100000 by default)
// Exit codes: 0 clean; 1 an error ended the program; 2 an error was logged; 3 memory grew.

#include "MY_Game.h"
#include "PlayRoadGame.h"
#include "core/EngineSettings.h"
#include "core/Log.h"
#include "core/Step.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

// Resident set size in KiB, from /proc.
long residentKiB() {
	std::ifstream statm("/proc/self/statm");
	long pages = 0, resident = 0;
	statm >> pages >> resident;
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The least resident memory sampled at frames in [from, to), 0 when none was.
long lowestBetween(const std::vector<std::pair<uint64_t, long>>& samples, uint64_t from, uint64_t to) {
	long lowest = 0;
	for (const auto& sample : samples) {
		if (sample.first >= from && sample.first < to && (lowest == 0 || sample.second < lowest)) {
			lowest = sample.second;
		}
	}
	return lowest;
}

// Flat: the last quarter's low point at most a tenth (and 16 MiB of slack for caches) above the
// low point of the quarter after the warm-up: the first quarter, and longer until the road and
// both window modes have been made once (`warmFrame`, 0 when they never were).
bool memoryStayedFlat(const std::vector<std::pair<uint64_t, long>>& samples, uint64_t frames, uint64_t warmFrame) {
	const uint64_t from = std::max(frames / 4, warmFrame);
	const long settled = lowestBetween(samples, from, std::min(from + frames / 4, frames * 3 / 4));
	const long late = lowestBetween(samples, frames * 3 / 4, frames + 1);
	if (settled == 0) {
		std::cout << "memory not compared: no samples after the warm-up" << std::endl;
	}
	if (settled > 0 && late > settled + settled / 10 + 16 * 1024) {
		std::cerr << "resident memory's low point grew from " << settled << " KiB to " << late << " KiB" << std::endl;
		return false;
	}
	return true;
}

// What the input did, read from the game after each step; screenshots are the files saved.
class InputEffects {
public:
	// The frame by which the road and both window modes had been made once; 0 until then.
	uint64_t warmFrame = 0;

	void observe(const MY_Game& game) {
		if (!seen) {
			std::cout << "started" << std::endl;
		} else if (game.currentSceneKey != scene) {
			++sceneSwitches;
			std::cout << "scene " << game.currentSceneKey << std::endl;
		}
		if (seen && engineSettings.fullscreen != fullscreen) {
			++fullscreenToggles;
			std::cout << "fullscreen " << (engineSettings.fullscreen ? "on" : "off") << std::endl;
		}
		seen = true;
		scene = game.currentSceneKey;
		fullscreen = engineSettings.fullscreen;
		roadMade = roadMade || scene == "main";
		if (warmFrame == 0 && roadMade && fullscreenToggles >= 2) {
			warmFrame = frameStep.cycles;
		}
	}

	void report() const {
		int screenshots = 0;
		std::error_code error;
		for (std::filesystem::directory_iterator file("data/screenshots", error), end; !error && file != end; file.increment(error)) {
			screenshots += file->is_regular_file() ? 1 : 0;
		}
		std::cout << "took effect: " << sceneSwitches << " scene switches, " << fullscreenToggles << " fullscreen toggles, "
				  << screenshots << " screenshots" << std::endl;
	}

private:
	bool seen = false;
	bool roadMade = false;
	std::string scene;
	bool fullscreen = false;
	int sceneSwitches = 0;
	int fullscreenToggles = 0;
};

} // namespace

int main(int argc, char** argv) {
	const uint64_t frames = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
	int errors = 0;
	// Errors fail the run (they are on standard error); warnings are shown with the memory lines,
	// and the information (the frame rate every second) would only bury them.
	setLogStream(LogLevel::Warning, &std::cout);
	setLogStream(LogLevel::Info, nullptr);
	setLogObserver([&errors](LogLevel level, const std::string&) {
		if (level == LogLevel::Error) {
			++errors;
		}
	});
	// Memory is sampled a hundred times a run. Window rebuilds (F11, resizes) and the sanitizer's
	// quarantine make it swing by tens of megabytes, so the run's low points are compared: a leak
	// raises the floor, a swing comes back down.
	std::vector<std::pair<uint64_t, long>> samples;
	uint64_t sampled = 0, reported = 0;
	const uint64_t sampleEvery = frames / 100 > 0 ? frames / 100 : 1;
	const uint64_t reportEvery = frames / 20 > 0 ? frames / 20 : 1;
	InputEffects effects;
	const int code = playRoadGame([&](MY_Game& game) {
		effects.observe(game);
		if (frameStep.cycles >= sampled + sampleEvery) {
			sampled = frameStep.cycles;
			samples.emplace_back(sampled, residentKiB());
			if (sampled >= reported + reportEvery) {
				reported = sampled;
				std::cout << "frame " << reported << " rss " << samples.back().second << " KiB" << std::endl;
			}
		}
		return frameStep.cycles < frames;
	});
	std::cout << "frames " << frameStep.cycles << std::endl;
	effects.report();
	if (code != 0) {
		return code;
	}
	if (errors > 0) {
		return 2;
	}
	return memoryStayedFlat(samples, frames, effects.warmFrame) ? 0 : 3;
}
