#include "MY_Scene_Base.h"

#include "DrivingRules.h"
#include "content/AssetFont.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Game.h"
#include "core/JoystickVirtual.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "render/ComponentShaderBase.h"
#include "render/ComponentShaderText.h"
#include "render/Font.h"
#include "render/MousePerspectiveCamera.h"
#include "render/ShaderComponentDiffuse.h"
#include "render/ShaderComponentText.h"
#include "render/ViewportOverride.h"
#include "ui/UILayer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

// Lit by the scene's lights. Fully transparent texels (tree outlines) leave no trace in the depth
// buffer.
ComponentShaderBase* makeBaseShader() {
	return makeTexturedShader("MY_Scene_Base base shader", 0.1f, [](ComponentShaderBase* shader) {
		shader->components.push_back(new ShaderComponentDiffuse(shader));
	});
}

} // namespace

void setGameCursorMode(int mode) {
	GLFWwindow* window = glfwGetCurrentContext();
	if (window != nullptr) {
		glfwSetInputMode(window, GLFW_CURSOR, mode);
		// The window system may have reported where the pointer was before the game last centred
		// it after that (the squared window's enter event): the capture starts from where it is.
		if (mode == GLFW_CURSOR_DISABLED && glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) {
			double x = 0.0;
			double y = 0.0;
			glfwGetCursorPos(window, &x, &y);
			int width = 0;
			int height = 0;
			mainWindowSize(&width, &height);
			Mouse::getInstance()->recordCursorAt(x, y, height);
		}
	}
	cursorMode = mode;
}

MY_Scene_Base::MY_Scene_Base(Game* game)
	: Scene(game),
	  baseShader(makeBaseShader()),
	  textShader(new ComponentShaderText()),
	  font(Scenario::lookupFont("font")->font),
	  mouseCamera(new MousePerspectiveCamera()),
	  uiLayer(new UILayer(0, 0, 0, 0)),
	  joystick(new JoystickVirtual()) {
	textShader->textComponent->textColor = {1.0f, 0.0f, 0.0f, 1.0f};
	textShader->textComponent->makeDirty();
	textShader->name = "MY_Scene_Base text shader";
	// The UI is laid out in the window's centred square, and its text sized by that square.
	font->percentOfShorterSide = true;

	Transform* cameraTransform = childTransform->addChild(mouseCamera);
	cameras.push_back(mouseCamera);
	activeCamera = mouseCamera;
	mouseCamera->farClip = 1000.0f;
	mouseCamera->nearClip = 0.01f;
	cameraTransform->translate(5.0f, 1.5f, 22.5f);
	mouseCamera->yaw = 90.0f;
	mouseCamera->pitch = -10.0f;

	++textShader->referenceCount;
}

MY_Scene_Base::~MY_Scene_Base() {
	// The tree goes first so its drawables are gone before the shaders are released; the Entity
	// destructor must not delete it a second time.
	if (ownsChildTransform) {
		delete childTransform;
		childTransform = nullptr;
		ownsChildTransform = false;
	}
	NodeResource::release(baseShader);
	NodeResource::release(textShader);
	delete uiLayer;
	delete joystick;
}

void MY_Scene_Base::enableDebugDraw() {
	drawDebug = true;
	uiLayer->debugDrawer->setDebugMode(0x4001);
}

void MY_Scene_Base::disableDebugDraw() {
	drawDebug = false;
	uiLayer->debugDrawer->setDebugMode(0);
}

void MY_Scene_Base::update(Step* step) {
	joystick->update(step);
	if (keyboard->keyJustDown(GLFW_KEY_ESCAPE)) {
		Scene* menu = game->sceneAt("menu");
		if (menu != nullptr && menu != this) {
			game->requestSceneSwitch(false, "menu");
			setGameCursorMode(GLFW_CURSOR_NORMAL);
		}
	}
	if (keyboard->keyJustDown(GLFW_KEY_F11)) {
		game->toggleFullscreen();
	}
	if (keyboard->keyJustDown(GLFW_KEY_1)) {
		cycleCamera();
	}
	if (keyboard->keyJustDown(GLFW_KEY_2)) {
		if (!drawDebug) {
			enableDebugDraw();
		} else {
			disableDebugDraw();
		}
	}
	// Laid out in the window's centred square, the UI keeps its proportions in any window.
	const float side = static_cast<float>(windowSquare().side);
	uiLayer->resize(0.0f, side, 0.0f, side);
	Scene::update(step);
	uiLayer->update(step);
}

SquareViewport MY_Scene_Base::windowSquare() {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	return centredSquare(width, height);
}

void MY_Scene_Base::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	clearTarget(renderOptions);
	// The layer is drawn into the square it is laid out in.
	const SquareViewport square = windowSquare();
	renderSceneAndLayer(matrixStack, renderOptions, &square);
}

void MY_Scene_Base::clearTarget(const RenderOptions* renderOptions) {
	const RenderOptions::Colour& clear = renderOptions->clearColour;
	glClearColor(clear.r, clear.g, clear.b, clear.a);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void MY_Scene_Base::renderSceneAndLayer(MatrixStack* matrixStack, RenderOptions* renderOptions,
	const SquareViewport* layerArea) {
	Scene::render(matrixStack, renderOptions);
	if (layerArea == nullptr) {
		uiLayer->render(matrixStack, renderOptions);
		return;
	}
	const ViewportOverride square(renderOptions, {layerArea->x, layerArea->y, layerArea->side, layerArea->side});
	uiLayer->render(matrixStack, renderOptions);
}

void MY_Scene_Base::load() {
	// The shaders come back even when nothing in the scene uses them yet: every frame cleans every
	// loaded shader, which must not hold a program name of an earlier context.
	baseShader->load();
	textShader->load();
	Scene::load();
	uiLayer->load();
}

void MY_Scene_Base::unload() {
	uiLayer->unload();
	Scene::unload();
	baseShader->unload();
	textShader->unload();
}
