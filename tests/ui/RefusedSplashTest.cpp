// The default splash chain when its keys are taken: the splashes it made and could not file are
// deleted with their shaders, not left behind.

#include "LogCapture.h"
#include "RepoRootGLTest.h"

#include "core/Game.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "render/Shader.h"

#include <string>

TEST_F(RepoRootGLTest, DefaultSplashesRefusedForTakenKeysAreDeleted) {
	Game game(new Scene(nullptr), true, "menu");
	game.scenes["SCENE_SPLASH1"] = new Scene(nullptr);
	game.scenes["SCENE_SPLASH2"] = new Scene(nullptr);
	const size_t shadersBefore = Shader::allShaders.size();

	LogCapture log;
	game.addSplashes();
	EXPECT_EQ(log.count(LogLevel::Error, "Scene with name\"SCENE_SPLASH1\" already exists, splash scene could not be inserted."), 1);
	EXPECT_EQ(log.count(LogLevel::Error, "Scene with name\"SCENE_SPLASH2\" already exists, splash scene could not be inserted."), 1);
	EXPECT_EQ(game.scenes.size(), 3u);
	EXPECT_EQ(Shader::allShaders.size(), shadersBefore) << "a refused splash was left alive";
}
