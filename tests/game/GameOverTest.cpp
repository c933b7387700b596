#include "GameOver.h"
#include "LogCapture.h"
#include "MY_Game.h"
#include "MY_Scene_Main.h"
#include "MY_Scene_Menu.h"
#include "RoadGameTest.h"

#include <gtest/gtest.h>

namespace {

class GameOverTest : public RoadGameTest {};

} // namespace

// The click that leaves the game over asks for the menu; a game without one keeps the game-over
// scene with a warning rather than gaining an empty "menu" entry to switch to.
TEST_F(GameOverTest, ClickInAGameWithoutAMenuLeavesNoMenuEntry) {
	MY_Scene_Main* scene = startDriving();
	ASSERT_NE(scene, nullptr);
	endTheRun(scene);
	frame();
	ASSERT_EQ(game->currentSceneKey, "gameover");
	delete game->scenes.at("menu");
	game->scenes.erase("menu");
	auto* over = dynamic_cast<GameOver*>(game->scenes.at("gameover"));
	ASSERT_NE(over, nullptr);
	frames(35);
	ASSERT_TRUE(over->done);

	LogCapture log;
	click();
	EXPECT_EQ(game->scenes.count("menu"), 0u);
	EXPECT_EQ(game->currentSceneKey, "gameover");
	EXPECT_EQ(game->currentScene, over);
	EXPECT_TRUE(log.has(LogLevel::Warning, "Scene \"menu\" does not exist, newSceneKey is now null"));
	frames(2);
	EXPECT_EQ(game->currentScene, over);
}
