#include "core/Game.h"

#include "content/ResourceManager.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/FileUtils.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "core/WindowCallbacks.h"
#include "render/ComponentShaderBase.h"
#include "render/GLState.h"
#include "render/ProgrammaticTexture.h"
#include "render/Shader.h"
#include "ui/Scene_Splash.h"
#include "ui/Scene_Splash_Engine.h"
#include "ui/Scene_Splash_Ferncastle.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

Game::Game(Scene* firstScene, bool isRunningIn, std::string firstSceneKey)
	: fpsWindowStart(engineClock()),
	  mouse(Mouse::getInstance()),
	  keyboard(Keyboard::getInstance()),
	  isRunning(isRunningIn),
	  currentScene(firstScene),
	  currentSceneKey(firstSceneKey) {
	scenes[firstSceneKey] = firstScene;
}

Game::~Game() {
	for (auto& entry : scenes) {
		delete entry.second;
	}
	scenes.clear();
}

namespace {

const std::string SPLASH_KEY = "SCENE_SPLASH";
constexpr size_t RGBA = 4;

} // namespace

void Game::addSplashes() {
	// A refused splash stays with its maker: here that is this function.
	Scene_Splash* engineSplash = new Scene_Splash_Engine(this);
	if (!addSplashScene(engineSplash)) {
		delete engineSplash;
	}
	Scene_Splash* makerSplash = new Scene_Splash_Ferncastle(this);
	if (!addSplashScene(makerSplash)) {
		delete makerSplash;
	}
}

bool Game::addSplashScene(Scene_Splash* splash) {
	const std::string previous = SPLASH_KEY + std::to_string(splashSceneCount);
	splashSceneCount += 1;
	const std::string key = SPLASH_KEY + std::to_string(splashSceneCount);
	if (splashSceneCount > 1) {
		if (auto* before = dynamic_cast<Scene_Splash*>(sceneAt(previous))) {
			before->nextSceneKey = key;
		}
	}
	if (!scenes.emplace(key, splash).second) {
		logError("Scene with name\"" + key + "\" already exists, splash scene could not be inserted.");
		return false;
	}
	return true;
}

void Game::init() {
	addSplashes();
	if (splashSceneCount > 0) {
		if (auto* last = dynamic_cast<Scene_Splash*>(sceneAt(SPLASH_KEY + std::to_string(splashSceneCount)))) {
			last->nextSceneKey = currentSceneKey;
		}
		currentSceneKey = SPLASH_KEY + "1";
	}
	currentScene = sceneAt(currentSceneKey);
}

void Game::runLoopStep() {
	double now = engineClock();
	accumulator += now - lastTime;
	lastTime = now;
	if (accumulator < frameStep.targetFrameDuration) {
		return;
	}
	accumulator -= frameStep.targetFrameDuration;

	advanceStep();
	glfwPollEvents();
	update(&frameStep);

	if (switchingScene) {
		if (deleteOldScene) {
			delete currentScene;
			scenes.erase(currentSceneKey);
		}
		currentSceneKey = newSceneKey;
		currentScene = sceneAt(currentSceneKey);
		switchingScene = false;
		newSceneKey = "";
		return;
	}

	drawScene(nullptr);
	keyboard->update(nullptr);
	mouse->update(nullptr);
	isRunning = !glfwWindowShouldClose(mainWindow);
}

void Game::update(Step* step) {
	if (printFps) {
		updateFpsCounter();
	}
	if (windowFocused && currentScene != nullptr) {
		currentScene->update(step);
	}
}

void Game::drawScene(Scene* scene) {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	if (width < 1 || height < 1) {
		// Once per stretch: a minimised window would otherwise warn every frame.
		if (!zeroSizeWarned) {
			logWarning("Window size 0 -- Draw skipped");
			zeroSizeWarned = true;
		}
		return;
	}
	zeroSizeWarned = false;
	if (scene == nullptr) {
		scene = currentScene;
	}

	MatrixStack matrixStack;
	RenderOptions renderOptions;
	if (fullWindowViewport) {
		renderOptions.viewport = {0, 0, width, height};
		glViewport(0, 0, width, height);
	}
	if (scene != nullptr) {
		renderOptions.lights = &scene->lights;
		// Once per drawn frame every loaded shader is cleaned with no node, so that per-frame
		// uniforms (lights, depth offset) reach programs that may draw nothing yet. Only a linked
		// program can take uniforms: an unloaded shader has 0, a never-loaded one -1.
		for (Shader* shader : Shader::allShaders) {
			if (auto* generated = dynamic_cast<ComponentShaderBase*>(shader)) {
				generated->lightsDirty = true;
			}
			if (shader->loaded && shader->hasProgram()) {
				glUseProgram(static_cast<GLuint>(shader->programId));
				renderOptions.shader = shader;
				shader->clean(&matrixStack, &renderOptions, nullptr);
			}
		}
		renderOptions.shader = nullptr;
		scene->render(&matrixStack, &renderOptions);
	}
	if (screenshotQueued) {
		screenshotQueued = false;
		saveScreenshot(queuedScreenshotWidth, queuedScreenshotHeight);
	}
	glfwSwapBuffers(mainWindow);
}

void Game::requestSceneSwitch(bool deleteOld, const std::string& key) {
	deleteOldScene = deleteOld;
	if (scenes.count(key) != 0) {
		switchingScene = true;
		newSceneKey = key;
		logInfo("newSceneKey: " + key);
	} else {
		logWarning("Scene \"" + key + "\" does not exist, newSceneKey is now null");
		switchingScene = false;
		newSceneKey = "";
	}
}

Scene* Game::sceneAt(const std::string& key) const {
	auto found = scenes.find(key);
	return found != scenes.end() ? found->second : nullptr;
}

void Game::load() {
	// First, so the indicator exists (when a context is current) before anything draws.
	Transform::loadIndicator();
	for (auto& entry : scenes) {
		entry.second->load();
	}
	// Last: the DEFAULT assets and the catalogue come back after everything else.
	ResourceManager::load();
}

void Game::unload() {
	ResourceManager::unload();
	for (auto& entry : scenes) {
		entry.second->unload();
	}
	Transform::unloadIndicator();
}

void Game::updateFpsCounter() {
	double now = engineClock();
	fpsFrameCount += 1;
	if (now - fpsWindowStart >= 1.0) {
		// Labelled "FPS", but the figure counts updates since the last report, not drawn frames.
		logInfo(std::to_string(fpsFrameCount) + "FPS");
		fpsFrameCount = 0;
		// Whole seconds: after a stall the counter reports on consecutive updates.
		fpsWindowStart += 1.0;
	}
}

void Game::toggleFullscreen() {
	// No GPU object may outlive the old context.
	unload();
	removeWindowCallbacks(mainWindow);
	glfwDestroyWindow(mainWindow);
	engineSettings.fullscreen = !engineSettings.fullscreen;
	mainWindow = createMainWindow();
	glfwMakeContextCurrent(mainWindow);
	// The old window's cursor place means nothing in a window of another size.
	centreCursor();
	load();
	// The key that asked for the toggle is most likely still down.
	carryHeldKeys();
}

void Game::queueScreenshot(int width, int height) {
	screenshotQueued = true;
	queuedScreenshotWidth = width;
	queuedScreenshotHeight = height;
}

size_t screenshotBytes(int width, int height) {
	if (width <= 0 || height <= 0) {
		return 0;
	}
	// Two sides below 2^31 and four bytes multiply without wrapping in 64 bits.
	const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * RGBA;
	return bytes <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<size_t>(bytes) : 0;
}

ProgrammaticTexture* Game::readBackBuffer(int width, int height) {
	const size_t bytes = screenshotBytes(width, height);
	auto* pixels = static_cast<uint8_t*>(bytes > 0 ? std::malloc(bytes) : nullptr);
	if (pixels == nullptr) {
		return nullptr;
	}
	{
		// Rows of 4-byte pixels are packed whatever the alignment; the caller's is given back.
		const GLint previousAlignment = currentInteger(GL_PACK_ALIGNMENT);
		glPixelStorei(GL_PACK_ALIGNMENT, 4);
		glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
		glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
	}
	for (size_t alpha = RGBA - 1; alpha < bytes; alpha += RGBA) {
		pixels[alpha] = 255;
	}
	ProgrammaticTexture* texture = new ProgrammaticTexture();
	texture->name = "Screenshot";
	texture->width = width;
	texture->height = height;
	texture->channels = static_cast<int32_t>(RGBA);
	texture->numPixels = width * height;
	texture->numBytes = static_cast<int32_t>(bytes);
	texture->data = pixels;
	return texture;
}

void Game::saveScreenshot(int width, int height) {
	const std::string path = "../screenshots/" + dateTimeStamp() + "_" + std::to_string(std::llround(lastStepTime * 1000.0)) + ".png";
	if (fileExists("data/images/" + path)) {
		return;
	}
	// Owned here until the end, so that its pixels go also when a warning throws.
	std::unique_ptr<ProgrammaticTexture> texture(readBackBuffer(width, height));
	if (texture == nullptr) {
		logWarning("Screenshot \"" + path + "\" not saved: no " + std::to_string(width) + " by " + std::to_string(height)
			+ " picture can be held");
		return;
	}
	const std::string failure = texture->writeImageData(path, true, true);
	if (!failure.empty()) {
		logWarning("Screenshot \"" + path + "\" not saved: " + failure);
		return;
	}
	logInfo("Screenshot \"" + path + "\" saved");
}
