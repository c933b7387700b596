/*
 * Writes the window resolution into data/config.json relative to the working folder.
 */
#include "WindowSettings.h"

#include "TempDir.h"

#include <filesystem>
#include <string>

void writeWindowSettings(int width, int height) {
	std::filesystem::create_directory("data");
	// For 320 x 240 the file holds {"resolution": {"x": 320, "y": 240}}; an existing data folder
	// is reused.
	writeFileText("data/config.json",
		"{\"resolution\": {\"x\": " + std::to_string(width) + ", \"y\": " + std::to_string(height) + "}}");
}
