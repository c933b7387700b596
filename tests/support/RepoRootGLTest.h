#pragma once

#include "GLTest.h"

#include <filesystem>

// A GLTest run from the repo root, where the engine's own assets are named relative to it.
// Teardown also closes the sound device and puts back the engine clock and window size.
class RepoRootGLTest : public GLTest {
protected:
	void setUpGL() override;
	void tearDownGL() override;

private:
	std::filesystem::path previousDir;
};
