/*
 * Runs a scene's frame: update handles the screenshot key and updates the tree, render sets GL
 * state and the camera matrices around drawing the child Transform, and cycleCamera steps through
 * the registered cameras.
 */
#include "core/Scene.h"

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Light.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>

Scene::Scene(Game* gameIn)
	: game(gameIn), mouse(Mouse::getInstance()), keyboard(Keyboard::getInstance()) {}

// Clears only the lists; the nodes they point at belong to the tree.
Scene::~Scene() {
	cameras.clear();
	lights.clear();
}

void Scene::update(Step* step) {
	// Only a scene of a game has a frame to shoot.
	if (game != nullptr && keyboard->keyJustDown(GLFW_KEY_F12)) {
		int width = 0;
		int height = 0;
		mainWindowSize(&width, &height);
		game->queueScreenshot(width, height);
	}
	if (updateEnabled) {
		childTransform->update(step);
	}
}

void Scene::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!visible) {
		return;
	}
	if (renderOptions->depthEnabled) {
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(GL_LEQUAL);
	} else {
		glDisable(GL_DEPTH_TEST);
	}
	if (renderOptions->alphaEnabled) {
		glEnable(GL_ALPHA_TEST);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glBlendEquation(GL_FUNC_ADD);
	} else {
		glDisable(GL_ALPHA_TEST);
	}
	renderOptions->lights = &lights;

	matrixStack->pushMatrix();
	// The scene's model starts from identity whatever the caller had applied; the push before and
	// the pop below restore the caller's model.
	matrixStack->model = glm::mat4(1.0f);
	matrixStack->mvpDirty = true;

	if (activeCamera != nullptr) {
		matrixStack->projection = activeCamera->getProjectionMatrix(
			static_cast<float>(renderOptions->viewport.width), static_cast<float>(renderOptions->viewport.height));
		matrixStack->view = activeCamera->getViewMatrix();
		// Both flags are set, as MatrixStack requires when view or projection is replaced.
		matrixStack->vpDirty = true;
		matrixStack->mvpDirty = true;
	} else {
		logWarning("No active camera; scene cannot be rendered.");
	}

	childTransform->render(matrixStack, renderOptions);
	matrixStack->popMatrix();

	// Cleared only after the whole tree has drawn, so every draw of this frame saw the flag.
	for (Light* light : lights) {
		light->lightDirty = false;
	}
}

void Scene::load() {
	Entity::load();
}

void Scene::unload() {
	Entity::unload();
}

void Scene::cycleCamera() {
	auto found = std::find(cameras.begin(), cameras.end(), activeCamera);
	if (found == cameras.end()) {
		return;
	}
	++found;
	// Wraps around: with cameras a, b, c and c active, a becomes active; an active camera not in
	// the list changes nothing.
	activeCamera = (found == cameras.end()) ? cameras.front() : *found;
}
