#pragma once

#include <map>
#include <string>

// Overall and per-category loudness factors; start-up copies the settings' "gain" into them.
extern float masterGain;
extern std::map<std::string, float> categoryGain;
