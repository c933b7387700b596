/*
 * Defines the loudness factors; each starts at 1, full loudness.
 */
#include "audio/Gain.h"

float masterGain = 1.0f;
std::map<std::string, float> categoryGain = {
	{"other", 1.0f},
	{"music", 1.0f},
	{"sfx", 1.0f},
	{"voice", 1.0f},
};
