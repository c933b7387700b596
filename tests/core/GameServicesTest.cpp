#include "core/Clock.h"
#include "core/EngineSettings.h"
#include "core/FileUtils.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/MatrixStack.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "GLTest.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <filesystem>
#include <stb/stb_image.h>

namespace {

// These tests are about the loop and the services, not the splash chain.
class NoSplashGame : public Game {
public:
	using Game::Game;
	void addSplashes() override {}
};

// Red lower half, blue upper half of the window, drawn in window coordinates.
class HalvesScene : public Scene {
public:
	using Scene::Scene;
	void render(MatrixStack*, RenderOptions*) override {
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		glDisable(GL_DEPTH_TEST);
		glBegin(GL_QUADS);
		glColor3f(1, 0, 0);
		glVertex2f(-1, -1); glVertex2f(1, -1); glVertex2f(1, 0); glVertex2f(-1, 0);
		glColor3f(0, 0, 1);
		glVertex2f(-1, 0); glVertex2f(1, 0); glVertex2f(1, 1); glVertex2f(-1, 1);
		glEnd();
		glColor3f(1, 1, 1);
	}
};

class GameServicesTest : public GLTest {
protected:
	void SetUp() override {
		GLTest::SetUp();
		dir = std::make_unique<TempDir>(true);
		std::filesystem::create_directories("data/images");
		std::filesystem::create_directories("data/screenshots");
		engineSettings.fps = 60.0;
		setEngineClock([this] { return now; });
		game = new NoSplashGame(nullptr, true, "main");
		game->scenes["main"] = new HalvesScene(game);
		game->init();
	}
	void TearDown() override {
		delete game;
		setEngineClock(nullptr);
		dir.reset();
		GLTest::TearDown();
	}
	std::vector<std::filesystem::path> screenshots() {
		std::vector<std::filesystem::path> files;
		for (const auto& entry : std::filesystem::directory_iterator("data/screenshots")) {
			files.push_back(entry.path());
		}
		return files;
	}

	double now = 1200.0;  // twenty minutes after start
	Game* game = nullptr;
	std::unique_ptr<TempDir> dir;
};

} // namespace

TEST_F(GameServicesTest, F12SavesTheDrawnFrameTheRightWayUp) {
	LogCapture log;
	std::string stampBefore = dateTimeStamp();
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
	game->runLoopStep();
	std::string stampAfter = dateTimeStamp();

	auto files = screenshots();
	ASSERT_EQ(files.size(), 1u);
	std::string name = files[0].filename().string();
	// The name carries the wall clock's seconds, which may tick during the frame.
	EXPECT_TRUE(name == stampBefore + "_1200000.png" || name == stampAfter + "_1200000.png") << name;
	EXPECT_EQ(name.substr(name.size() - 12), "_1200000.png") << "seven digits of milliseconds";
	EXPECT_TRUE(log.has(LogLevel::Info, "Screenshot \"../screenshots/" + name + "\" saved"));

	int width = 0, height = 0, channels = 0;
	unsigned char* image = stbi_load(files[0].c_str(), &width, &height, &channels, 4);
	ASSERT_NE(image, nullptr);
	EXPECT_EQ(width, WIDTH);
	EXPECT_EQ(height, HEIGHT);
	auto at = [&](int x, int row) { return std::array<int, 4>{image[(row * width + x) * 4], image[(row * width + x) * 4 + 1],
		image[(row * width + x) * 4 + 2], image[(row * width + x) * 4 + 3]}; };
	// File rows run top to bottom: blue first, red last.
	EXPECT_EQ(at(5, 2), (std::array<int, 4>{0, 0, 255, 255}));
	EXPECT_EQ(at(5, height - 3), (std::array<int, 4>{255, 0, 0, 255}));
	stbi_image_free(image);
}

TEST_F(GameServicesTest, SecondShotInTheSameMillisecondIsDropped) {
	// Two shots with the same engine clock: only the wall clock's second could tell them
	// apart, so try again should it tick between them.
	for (int attempt = 0; attempt < 5; ++attempt) {
		for (const auto& file : screenshots()) {
			std::filesystem::remove(file);
		}
		std::string stampBefore = dateTimeStamp();
		for (int shot = 0; shot < 2; ++shot) {
			Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
			game->accumulator = 1.0;
			game->runLoopStep();
		}
		if (dateTimeStamp() == stampBefore) {
			EXPECT_EQ(screenshots().size(), 1u);
			return;
		}
	}
	FAIL() << "the wall clock kept ticking between the shots";
}

TEST_F(GameServicesTest, FailedScreenshotIsNotReportedAsSaved) {
	std::filesystem::remove("data/screenshots");
	LogCapture log;
	std::string stampBefore = dateTimeStamp();
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
	game->runLoopStep();
	std::string stampAfter = dateTimeStamp();
	for (const std::string& info : log.of(LogLevel::Info)) {
		EXPECT_EQ(info.find("Screenshot"), std::string::npos) << info;
	}
	auto errors = log.of(LogLevel::Error);
	ASSERT_EQ(errors.size(), 1u);
	auto failure = [](const std::string& stamp) {
		return "Texture \"data/images/../screenshots/" + stamp + "_1200000.png\" not saved";
	};
	EXPECT_TRUE(errors[0] == failure(stampBefore) || errors[0] == failure(stampAfter)) << errors[0];
}

TEST_F(GameServicesTest, FpsCounterReportsOncePerSecondAndCatchesUpAfterAStall) {
	LogCapture log;
	game->fpsWindowStart = now;
	for (int i = 0; i < 59; ++i) {
		game->updateFpsCounter();
		now += 1.0 / 60.0;
	}
	EXPECT_TRUE(log.of(LogLevel::Info).empty());
	now = game->fpsWindowStart + 1.0;
	game->updateFpsCounter();
	EXPECT_EQ(log.of(LogLevel::Info), std::vector<std::string>{"60FPS"});

	// A two-second stall: reports on two consecutive updates.
	now += 2.5;
	game->updateFpsCounter();
	game->updateFpsCounter();
	game->updateFpsCounter();
	EXPECT_EQ(log.of(LogLevel::Info), (std::vector<std::string>{"60FPS", "1FPS", "1FPS"}));
}
