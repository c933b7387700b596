// The game's splash chain: filing splashes under numbered keys, pointing each at the next,
// starting with the first, and the default chain played through to the first scene.

#include "RepoRootGLTest.h"
#include "LogCapture.h"
#include "NoSplashGame.h"

#include "audio/NodeOpenAL.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "ui/Scene_Splash.h"
#include "ui/Scene_Splash_Engine.h"
#include "ui/Scene_Splash_Ferncastle.h"

#include <map>
#include <memory>
#include <string>

namespace {

class SplashChainTest : public RepoRootGLTest {
protected:
	// Makes and starts a game whose first scene is `menu`, with the default splashes or none.
	void start(bool defaultSplashes) {
		menu = new Scene(nullptr);
		started.reset(defaultSplashes ? new Game(menu, true, "menu") : new NoSplashGame(menu, true, "menu"));
		started->init();
	}
	void tearDownGL() override {
		started.reset();
		RepoRootGLTest::tearDownGL();
	}

	Scene* menu = nullptr;
	std::unique_ptr<Game> started;
};

// A plain splash with neither picture nor sound.
Scene_Splash* silentSplash(Game* game) {
	return new Scene_Splash(game, nullptr, nullptr, 1.0f, {0, 0, 0});
}

} // namespace

TEST_F(SplashChainTest, DefaultSplashesPlayEngineThenMakerThenTheFirstScene) {
	start(true);

	EXPECT_EQ(started->splashSceneCount, 2);
	ASSERT_EQ(started->scenes.size(), 3u);
	auto* engine = dynamic_cast<Scene_Splash_Engine*>(started->scenes["SCENE_SPLASH1"]);
	auto* maker = dynamic_cast<Scene_Splash_Ferncastle*>(started->scenes["SCENE_SPLASH2"]);
	ASSERT_NE(engine, nullptr) << "the engine's splash comes first";
	ASSERT_NE(maker, nullptr) << "the maker's splash second";
	EXPECT_EQ(engine->game, started.get());
	EXPECT_EQ(maker->game, started.get());
	EXPECT_EQ(engine->nextSceneKey, "SCENE_SPLASH2");
	EXPECT_EQ(maker->nextSceneKey, "menu");
	EXPECT_EQ(started->currentSceneKey, "SCENE_SPLASH1");
	EXPECT_EQ(started->currentScene, engine);
	EXPECT_EQ(started->scenes["menu"], menu);
}

TEST_F(SplashChainTest, AGameWithoutSplashesStartsAtItsFirstScene) {
	start(false);
	EXPECT_EQ(started->splashSceneCount, 0);
	EXPECT_EQ(started->scenes.size(), 1u);
	EXPECT_EQ(started->currentSceneKey, "menu");
	EXPECT_EQ(started->currentScene, menu);
}

TEST_F(SplashChainTest, AddedSplashesAreNumberedAndChainedInOrder) {
	NoSplashGame game(new Scene(nullptr), true, "first");
	Scene_Splash* splashes[3] = {silentSplash(&game), silentSplash(&game), silentSplash(&game)};
	for (Scene_Splash* splash : splashes) {
		game.addSplashScene(splash);
	}
	EXPECT_EQ(game.scenes["SCENE_SPLASH1"], splashes[0]);
	EXPECT_EQ(game.scenes["SCENE_SPLASH2"], splashes[1]);
	EXPECT_EQ(game.scenes["SCENE_SPLASH3"], splashes[2]);
	EXPECT_EQ(splashes[0]->nextSceneKey, "SCENE_SPLASH2");
	EXPECT_EQ(splashes[1]->nextSceneKey, "SCENE_SPLASH3");
	EXPECT_EQ(splashes[2]->nextSceneKey, "") << "the last one is pointed by init";
	game.init();
	EXPECT_EQ(splashes[2]->nextSceneKey, "first");
	EXPECT_EQ(game.currentScene, splashes[0]);
}

TEST_F(SplashChainTest, ATakenKeyIsAnErrorAndLeavesTheMapUnchanged) {
	// The first scene itself sits under the key that the n-th splash would take.
	for (int n : {1, 2}) {
		SCOPED_TRACE("SCENE_SPLASH" + std::to_string(n));
		const std::string key = "SCENE_SPLASH" + std::to_string(n);
		Scene* first = new Scene(nullptr);
		NoSplashGame game(first, true, key);
		for (int i = 1; i < n; ++i) {
			game.addSplashScene(silentSplash(&game));
		}
		const std::map<std::string, Scene*> before = game.scenes;

		LogCapture log;
		Scene_Splash* refused = silentSplash(&game);
		game.addSplashScene(refused);
		EXPECT_EQ(log.of(LogLevel::Error),
			std::vector<std::string>{"Scene with name\"" + key + "\" already exists, splash scene could not be inserted."});
		EXPECT_EQ(game.scenes, before);
		delete refused;  // not taken over
	}
}

TEST_F(SplashChainTest, TheDefaultChainRunsThroughToTheFirstScene) {
	// Ten frames a second keep the 14 seconds of splashes short.
	engineSettings.fps = 10.0;
	double now = 1.0;
	setEngineClock([&now] { return now; });
	Scene* menu = new Scene(nullptr);
	Game game(menu, true, "menu");
	game.init();
	Scene* engine = game.currentScene;

	// What the current scene shows now, drawn into the back buffer and read before any swap.
	auto drawn = [&game, this] {
		glViewport(0, 0, WIDTH, HEIGHT);
		MatrixStack stack;
		RenderOptions options;
		options.viewport = {0, 0, WIDTH, HEIGHT};
		game.currentScene->render(&stack, &options);
		glFinish();
		return pixels(0, 0, WIDTH, HEIGHT);
	};
	// Counts lit pixels inside the 64 x 32 band that a 2:1 picture fills, and any outside it.
	auto litPixels = [](const std::vector<uint8_t>& image, int* inside, int* outside) {
		*inside = 0;
		*outside = 0;
		for (int y = 0; y < HEIGHT; ++y) {
			for (int x = 0; x < WIDTH; ++x) {
				const uint8_t* p = &image[(static_cast<size_t>(y) * WIDTH + x) * 4];
				bool lit = p[0] > 8 || p[1] > 8 || p[2] > 8;
				if (lit) {
					++(y >= 16 && y < 48 ? *inside : *outside);
				}
			}
		}
	};

	// Runs frames until the current scene changes; returns how many ran.
	auto runUntilSwitch = [&] {
		Scene* current = game.currentScene;
		int frames = 0;
		while (game.currentScene == current && frames < 200) {
			game.runLoopStep();
			now += 0.1;
			++frames;
			if (frames == 50 || (current != engine && frames == 20)) {
				int inside = 0;
				int outside = 0;
				litPixels(drawn(), &inside, &outside);
				EXPECT_GT(inside, 100) << "half way the logo shows";
				EXPECT_EQ(outside, 0) << "around it only the black background";
			}
		}
		return frames;
	};

	// 10 s at 0.1 s a frame: complete in frame 100, switched in frame 101 (102 when the sum of
	// steps falls just short of the length).
	int frames = runUntilSwitch();
	EXPECT_GE(frames, 101);
	EXPECT_LE(frames, 102);
	EXPECT_EQ(game.currentSceneKey, "SCENE_SPLASH2");
	EXPECT_EQ(game.scenes.count("SCENE_SPLASH1"), 0u) << "the engine splash is deleted";
	ASSERT_NE(dynamic_cast<Scene_Splash_Ferncastle*>(game.currentScene), nullptr);

	frames = runUntilSwitch();
	EXPECT_GE(frames, 41);
	EXPECT_LE(frames, 42);
	EXPECT_EQ(game.currentSceneKey, "menu");
	EXPECT_EQ(game.currentScene, menu);
	EXPECT_EQ(game.scenes.size(), 1u);
}
