/*
 * Builds a temporary folder shaped like the repo root for catalogue tests, and writes test files
 * into it.
 */
#include "ContentFolder.h"

#include <filesystem>

ContentFolder::ContentFolder() : dir(true) {
	for (const char* folder : {"assets/textures", "assets/audio", "assets/fonts", "assets/meshes"}) {
		std::filesystem::create_directories(dir.path() / folder);
	}
	// The repo's placeholders are linked, not copied. The call throws if the link cannot be made.
	std::filesystem::create_directory_symlink(std::filesystem::path(FERN_SOURCE_DIR) / "assets" / "engine basics",
		dir.path() / "assets" / "engine basics");
}

std::string ContentFolder::write(const std::string& relativePath, const std::string& text) const {
	const std::filesystem::path path = dir.path() / relativePath;
	// Missing parent folders are made first, so nested relative paths can be written.
	std::filesystem::create_directories(path.parent_path());
	writeFileText(path.string(), text);
	return relativePath;
}
