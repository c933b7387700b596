/*
 * Creates a unique folder with mkdtemp, optionally makes it the working folder, and removes it
 * with its contents on destruction; the two helpers read and write whole files in binary mode.
 */
#include "TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

TempDir::TempDir(bool enter) : entered(enter) {
	std::string pattern = (std::filesystem::temp_directory_path() / "fern-test-XXXXXX").string();
	// mkdtemp replaces the trailing XXXXXX in place, so the pattern string becomes the folder's
	// name.
	if (mkdtemp(pattern.data()) == nullptr) {
		throw std::runtime_error("mkdtemp failed");
	}
	root = pattern;
	if (entered) {
		previousWorkingDir = std::filesystem::current_path();
		std::filesystem::current_path(root);
	}
}

TempDir::~TempDir() {
	std::error_code ignored;
	if (entered) {
		// Errors are ignored so that the destructor never throws; the working folder is left
		// before the folder is removed.
		std::filesystem::current_path(previousWorkingDir, ignored);
	}
	std::filesystem::remove_all(root, ignored);
}

std::string readFileText(const std::string& path) {
	std::ifstream file(path, std::ios::binary);
	std::stringstream content;
	// A file that cannot be opened gives an empty string.
	content << file.rdbuf();
	return content.str();
}

void writeFileText(const std::string& path, const std::string& text) {
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file << text;
}
