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
#include "NoSplashGame.h"
#include "render/ProgrammaticTexture.h"
#include "TempDir.h"

#include <filesystem>
#include <limits>
#include <stb/stb_image.h>

namespace {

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
	void setUpGL() override {
		dir = std::make_unique<TempDir>(true);
		std::filesystem::create_directories("data/images");
		std::filesystem::create_directories("data/screenshots");
		engineSettings.fps = 60.0;
		setEngineClock([this] { return now; });
		game = new NoSplashGame(nullptr, true, "main");
		game->scenes["main"] = new HalvesScene(game);
		game->init();
	}
	void tearDownGL() override {
		delete game;
		setEngineClock(nullptr);
		dir.reset();
		GLTest::tearDownGL();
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

// A screenshot is no reason to end the game: one that cannot be written is a warning with the
// reason, and the next frames run (and shoot) as before.
TEST_F(GameServicesTest, FailedScreenshotIsAWarningAndTheGameGoesOn) {
	std::filesystem::remove("data/screenshots");
	writeFileText("data/screenshots", "a file where the folder should be");
	throwOnError = true;
	LogCapture log;
	std::string stampBefore = dateTimeStamp();
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
	ASSERT_NO_THROW(game->runLoopStep());
	std::string stampAfter = dateTimeStamp();
	throwOnError = false;
	for (const std::string& info : log.of(LogLevel::Info)) {
		EXPECT_EQ(info.find("Screenshot"), std::string::npos) << info;
	}
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	auto warnings = log.of(LogLevel::Warning);
	ASSERT_EQ(warnings.size(), 1u);
	auto failure = [](const std::string& stamp) {
		return "Screenshot \"../screenshots/" + stamp + "_1200000.png\" not saved: Not a directory";
	};
	EXPECT_TRUE(warnings[0] == failure(stampBefore) || warnings[0] == failure(stampAfter)) << warnings[0];

	std::filesystem::remove("data/screenshots");
	std::filesystem::create_directory("data/screenshots");
	Keyboard::getInstance()->keyUpListener(GLFW_KEY_F12);
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
	now += 1.0;
	game->runLoopStep();
	EXPECT_EQ(screenshots().size(), 1u);
}

// Where warnings end the program, the pixels read back still go (the sanitizer build's leak
// check would report them).
TEST_F(GameServicesTest, WarningThatThrowsStillFreesTheScreenshotsPixels) {
	std::filesystem::remove("data/screenshots");
	writeFileText("data/screenshots", "");
	throwOnWarning = true;
	Keyboard::getInstance()->keyDownListener(GLFW_KEY_F12);
	EXPECT_THROW(game->runLoopStep(), FernException);
	throwOnWarning = false;
}

// The screen ignores the framebuffer's alpha: a screenshot must too, or viewers show what was
// drawn with alpha below 1 as see-through.
TEST_F(GameServicesTest, ScreenshotIsOpaqueWhateverTheFramebuffersAlpha) {
	glClearColor(0.2f, 0.4f, 0.6f, 0.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	const std::vector<uint8_t> drawn = pixels(0, 0, WIDTH, HEIGHT);
	ASSERT_EQ(drawn[3], 0) << "the window's framebuffer keeps the cleared alpha";
	ProgrammaticTexture* shot = Game::readBackBuffer(WIDTH, HEIGHT);
	ASSERT_NE(shot, nullptr);
	ASSERT_EQ(shot->numBytes, WIDTH * HEIGHT * 4);
	for (int i = 0; i < shot->numBytes; ++i) {
		ASSERT_EQ(shot->data[i], i % 4 == 3 ? 255 : drawn[static_cast<size_t>(i)]) << "byte " << i;
	}
	delete shot;
	glClearColor(0, 0, 0, 1);
}

TEST(ScreenshotSize, BytesWithoutOverflowOrNoneAtAll) {
	const struct {
		int width;
		int height;
		size_t bytes;
	} cases[] = {
		{3, 2, 24},
		{1920, 1080, 8294400},
		{0, 5, 0},
		{5, -1, 0},
		{std::numeric_limits<int>::min(), 5, 0},
		// The largest count a texture's 32-bit fields hold, and the first beyond it.
		{23170, 23170, 2147395600},
		{23171, 23170, 0},
		{32767, 32767, 0},
		{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(screenshotBytes(c.width, c.height), c.bytes) << c.width << " by " << c.height;
	}
	EXPECT_EQ(Game::readBackBuffer(32767, 32767), nullptr);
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
