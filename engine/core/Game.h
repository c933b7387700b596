#pragma once

#include "core/NodeLoadable.h"
#include "core/NodeUpdatable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class Keyboard;
class Mouse;
class ProgrammaticTexture;
class Scene;
class Scene_Splash;

// The application object: a map of named scenes, one current, and the fixed-rate frame loop.
class Game : public virtual NodeUpdatable, public virtual NodeLoadable {
public:
	double accumulator = 0.0;
	double lastTime = 0.0;
	// The update counter (updateFpsCounter): where its current second began and the updates
	// counted in it. Every update counts, drawn or not.
	double fpsWindowStart;
	int32_t fpsFrameCount = 0;
	int32_t splashSceneCount = 0;
	Mouse* mouse;
	Keyboard* keyboard;
	bool isRunning;
	// Runs the update counter, which logs updates per second (as "<n>FPS"), not drawn frames.
	bool printFps = true;
	Scene* currentScene = nullptr;
	std::string currentSceneKey;
	std::map<std::string, Scene*> scenes;
	bool switchingScene = false;
	std::string newSceneKey;
	bool deleteOldScene = false;
	bool fullWindowViewport = true;

	Game(Scene* firstScene, bool isRunning, std::string firstSceneKey);
	~Game() override;

	// The engine's splash chain: its own logo, then the maker's. A game without splashes
	// overrides it with an empty body.
	virtual void addSplashes();
	// A window of 0 width or height skips the frame, with one warning per stretch of such frames.
	virtual void drawScene(Scene* scene = nullptr);

	// Files the splash under "SCENE_SPLASH" + its number and points the previous splash at it.
	// A taken key is an error; the splash is then not stored and stays the caller's (false).
	bool addSplashScene(Scene_Splash* splash);
	// Adds the splashes, points the last one at the first scene and starts with the first splash.
	void init();
	void runLoopStep();
	void update(Step* step) override;
	void requestSceneSwitch(bool deleteOldScene, const std::string& key);
	// The scene filed under `key`, or null when there is none; unlike scenes[key], files nothing.
	Scene* sceneAt(const std::string& key) const;
	void load() override;
	void unload() override;

	// Counts one update and reports the count about once per second. An update whose scene switch
	// skips the draw, or whose window is minimised, counts all the same.
	void updateFpsCounter();
	// Unloads everything, rebuilds the window with the other mode and loads everything again.
	virtual void toggleFullscreen();

	// Saves the lower-left width x height pixels of the current framebuffer under
	// "data/screenshots"; a second shot within the same millisecond is dropped. A shot that cannot
	// be taken or written (its folder is a file, the disk is full) is a warning: the game goes on.
	static void saveScreenshot(int width, int height);
	// Asks for a screenshot of the frame being drawn; drawScene takes it before the swap,
	// when the back buffer holds that frame.
	void queueScreenshot(int width, int height);
	// The framebuffer's pixels as the screen shows them: opaque, since the screen ignores the
	// framebuffer's alpha. Null when no such picture can be held (see screenshotBytes).
	static ProgrammaticTexture* readBackBuffer(int width, int height);

private:
	// The present stretch of 0-size frames has been warned about; cleared by a drawn frame.
	bool zeroSizeWarned = false;
	// The screenshot asked for during this frame's update, taken by drawScene.
	bool screenshotQueued = false;
	int queuedScreenshotWidth = 0;
	int queuedScreenshotHeight = 0;
};

// The bytes of a width x height RGBA picture; 0 when a side is not positive or the count does not
// fit a texture's 32-bit byte count.
size_t screenshotBytes(int width, int height);
