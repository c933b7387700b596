#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Json {
class Value;
}

// The loaders take file names: each input is written to one file per target process.
std::string writeFuzzInput(const uint8_t* data, size_t size, const std::string& extension);

// The input read as JSON, as the program reads its files; false when it is not JSON (nothing for
// the target to load), nesting beyond the reader's limit included.
bool parseFuzzJson(const uint8_t* data, size_t size, Json::Value* root);

// Runs the targets from the repo root so that catalogue paths resolve as in the program.
void enterRepoRoot();

// Loaders that upload as they load need a current GL context: a hidden window (under Xvfb).
void openHiddenGLContext();
