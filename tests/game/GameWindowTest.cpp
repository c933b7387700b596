// The game's window as the engine makes and remakes it, on an X server of the test's own: focus
// and the pointer belong to the test alone, and a fullscreen window covers nobody else's.
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "PrivateDisplay.h"
#include "RoadGameTest.h"
#include "core/Engine.h"
#include "render/Shader.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>

namespace {

class GameWindowTest : public RoadGameTest {
protected:
	void setUpGL() override {
		ASSERT_TRUE(display.ok()) << display.error;
		RoadGameTest::setUpGL();
	}

	// Frames after which GL has reported no error, drawn with every loaded shader holding a live
	// program of the current context, no two the same.
	void expectCleanFrames(int count) {
		for (int i = 0; i < count; ++i) {
			frame();
			const GLenum error = glGetError();
			ASSERT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << error << " at frame " << i;
		}
		std::set<GLint> programs;
		for (Shader* shader : Shader::allShaders) {
			if (shader->loaded && shader->hasProgram()) {
				EXPECT_EQ(glIsProgram(static_cast<GLuint>(shader->programId)), GL_TRUE) << shader->name;
				EXPECT_TRUE(programs.insert(shader->programId).second)
					<< shader->name << " shares program " << shader->programId;
			}
		}
	}

	// Made before the fixture opens its window, gone after it is closed.
	PrivateDisplay display;
};

} // namespace

TEST_F(GameWindowTest, FullscreenTwiceInEverySceneLeavesEveryProgramNewAndGLQuiet) {
	selectedMonitor = glfwGetPrimaryMonitor();
	engineSettings.resolution = {64, 64};
	auto toggleTwice = [&](const char* where) {
		SCOPED_TRACE(where);
		key(GLFW_KEY_F11);
		EXPECT_NE(glfwGetWindowMonitor(mainWindow), nullptr) << "fullscreen";
		expectCleanFrames(5);
		key(GLFW_KEY_F11);
		EXPECT_EQ(glfwGetWindowMonitor(mainWindow), nullptr) << "windowed again";
		expectCleanFrames(5);
	};
	frames(40);
	toggleTwice("title");
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	toggleTwice("drive");
	endTheRun(scene);
	frame();
	ASSERT_EQ(game->currentSceneKey, "gameover");
	toggleTwice("game over");
	key(GLFW_KEY_ESCAPE);
	EXPECT_EQ(game->currentSceneKey, "menu");
	expectCleanFrames(5);
}
