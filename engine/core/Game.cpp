#include "core/Game.h"

#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/WindowCallbacks.h"
#include "render/ComponentShaderBase.h"
#include "render/Shader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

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

void Game::addSplashes() {
	// TODO(splash scenes): the engine's default splash chain joins with the splash scenes.
}

void Game::init() {
	addSplashes();
	// TODO(splash scenes): point the last splash at currentSceneKey and start at "SCENE_SPLASH1".
	auto found = scenes.find(currentSceneKey);
	currentScene = found != scenes.end() ? found->second : nullptr;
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
		auto found = scenes.find(currentSceneKey);
		currentScene = found != scenes.end() ? found->second : nullptr;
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
	// TODO(game services): the frame counter runs here while printFps is set.
	if (windowFocused && currentScene != nullptr) {
		currentScene->update(step);
	}
}

void Game::drawScene(Scene* scene) {
	int width = 0;
	int height = 0;
	glfwGetWindowSize(mainWindow, &width, &height);
	if (width < 1 || height < 1) {
		logWarning("Window size 0 -- Draw skipped");
		return;
	}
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
			if (shader->loaded && shader->programId > 0) {
				glUseProgram(static_cast<GLuint>(shader->programId));
				renderOptions.shader = shader;
				shader->clean(&matrixStack, &renderOptions, nullptr);
			}
		}
		renderOptions.shader = nullptr;
		scene->render(&matrixStack, &renderOptions);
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

void Game::load() {
	// TODO(rendering): load the axis indicator shader and mesh first.
	for (auto& entry : scenes) {
		entry.second->load();
	}
	// TODO(content): ResourceManager::load.
}

void Game::unload() {
	// TODO(content): ResourceManager::unload first.
	for (auto& entry : scenes) {
		entry.second->unload();
	}
	// TODO(rendering): unload the axis indicator mesh and shader last.
}
