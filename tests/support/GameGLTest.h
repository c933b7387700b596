#pragma once

#include "RepoRootGLTest.h"

// A RepoRootGLTest for the game's own content: the FreeType library that fonts need (start-up
// would have made it). Teardown deletes whatever the test left in the resource manager and the
// DEFAULT assets while the context still exists.
class GameGLTest : public RepoRootGLTest {
protected:
	void setUpGL() override;
	void tearDownGL() override;
};
