#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
// With `enter`, it is also the working folder while it lives.
class TempDir {
public:
	explicit TempDir(bool enter = false);
	~TempDir();

	const std::filesystem::path& path() const { return root; }
	std::string file(const std::string& name) const { return (root / name).string(); }

private:
	std::filesystem::path root;
	std::filesystem::path previousWorkingDir;
	bool entered;
};

std::string readFileText(const std::string& path);
void writeFileText(const std::string& path, const std::string& text);
