#pragma once

#include <cstdint>
#include <map>
#include <string>

// The values of "data/config.json".
class EngineSettings {
public:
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
