#pragma once

#include <cstdint>
#include <map>
#include <string>

// The values of "data/config.json".
class EngineSettings {
public:
	// The frame rates the loop keeps. It polls events once a frame, so the lowest still answers
	// a close request within a tenth of a second. A frame moves game time on by at most 1 / fps,
	// so a rate above what the machine draws slows the game down: the highest, above any
	// display's refresh rate, keeps the title screen's half-second start delay to 500 frames.
	static constexpr double MIN_FPS = 10.0;
	static constexpr double MAX_FPS = 1000.0;
	static constexpr double DEFAULT_FPS = 60.0;

	bool fullscreen = false;
	struct Resolution {
		int32_t x = 0;
		int32_t y = 0;
	} resolution;
	double fps = 0.0;
	int32_t rngSeed = 0;
	int32_t monitor = 0;
	std::string title = "Untitled";
	bool useLibOVR = false;
	bool nodeCounting = false;
	std::map<std::string, float> gain;

	// Writes the file with defaults first when it is missing, then reads it.
	void load(const std::string& path);
	void save(const std::string& path) const;
};

extern EngineSettings engineSettings;
