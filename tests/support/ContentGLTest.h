#pragma once

#include "ContentFolder.h"
#include "GLTest.h"

#include <memory>

// A GLTest for the content catalogue: a ContentFolder as the working folder, and the FreeType
// library that fonts need (start-up would have made it). Teardown deletes whatever the test left
// in the resource manager and the DEFAULT assets while the context still exists, closes the
// sound device and switches the log's error and warning switches off again.
class ContentGLTest : public GLTest {
protected:
	void setUpGL() override;
	void tearDownGL() override;

	std::unique_ptr<ContentFolder> folder;
};
