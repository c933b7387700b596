#pragma once

#include "TempDir.h"

#include <string>

// A fresh working folder laid out like the repo root for the content catalogue: the four asset
// folders, and "assets/engine basics" linked to the repo's own placeholders (the DEFAULT assets
// are read from there). Catalogue fixtures and their files go inside it.
class ContentFolder {
public:
	ContentFolder();

	// Writes `text` to the file at the relative path; returns the path.
	std::string write(const std::string& relativePath, const std::string& text) const;

	TempDir dir;
};
