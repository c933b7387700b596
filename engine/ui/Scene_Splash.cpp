#include "ui/Scene_Splash.h"

#include "audio/OpenAL_Sound.h"
#include "core/Engine.h"
#include "core/Event.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Timeout.h"
#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentAlpha.h"
#include "render/Texture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

Scene_Splash::Scene_Splash(Game* gameIn, Texture* textureIn, OpenAL_Sound* soundIn, float length,
                           glm::vec3 backgroundColourIn)
	: Scene(gameIn), backgroundColour(backgroundColourIn), sound(soundIn), texture(textureIn) {
	// No discard: the fade works through the alpha component alone.
	shader = makeTexturedShader("Splash Scene base shader", -1.0f, {}, [this](ComponentShaderBase* built) {
		alphaComponent = new ShaderComponentAlpha(built, 0.0f);
		built->components.push_back(alphaComponent);
	});

	// Extents follow the window in every update.
	camera = new OrthographicCamera(0.0f, 0.0f, 0.0f, 0.0f, -1000.0f, 1000.0f);
	childTransform->addChild(camera);
	cameras.push_back(camera);
	activeCamera = camera;
	camera->name = "Splash Scene ortho cam";

	splashMesh = new MeshEntity(makePlaneMesh(true, 0.5f, 0.5f), shader, true);
	childTransform->addChild(splashMesh);
	if (texture != nullptr) {
		splashMesh->mesh->addTexture(texture);
	}

	timeout = new Timeout(static_cast<double>(length), [this](fern::Event* event) { switchToNext(event); });
	timeout->eventManager->addEventListener("progress", [this](fern::Event* event) { Scene_Splash::onProgress(event); });
	timeout->eventManager->addEventListener("start", [this](fern::Event* event) { onStart(event); });
	timeout->start();
	childTransform->addChild(timeout, false);

	if (sound != nullptr) {
		sound->referenceCount += 1;
	}
	if (texture != nullptr) {
		texture->referenceCount += 1;
	}
}

Scene_Splash::~Scene_Splash() {
	// The quad still holds the texture and the shader; they go with the tree.
	NodeResource::release(sound);
	NodeResource::release(texture);
	NodeResource::release(shader);
	sound = nullptr;
	texture = nullptr;
	shader = nullptr;
}

void Scene_Splash::update(Step* step) {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	const float w = static_cast<float>(width);
	const float h = static_cast<float>(height);

	camera->left = 0.0f;
	camera->right = w;
	camera->bottom = 0.0f;
	camera->top = h;

	if (splashMesh != nullptr) {
		// The largest rectangle of the picture's shape that fits the window, centred. Compared
		// without dividing, so a window of height 0 needs no special case.
		Transform* quad = splashMesh->childTransform;
		if (aspectRatio * h > w) {
			quad->scale(w, w / aspectRatio, 1.0f, false);
		} else {
			quad->scale(h * aspectRatio, h, 1.0f, false);
		}
		quad->translate(w * 0.5f, h * 0.5f, 0.0f, false);
	}

	if (keyboard->keyJustUp(GLFW_KEY_ENTER) || mouse->leftJustReleased()) {
		if (sound != nullptr) {
			sound->stop();
		}
		// Delivered by the timeout's update below, in this same frame.
		timeout->eventManager->triggerEvent("complete");
	}

	Scene::update(step);
}

void Scene_Splash::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!visible) {
		return;
	}
	renderOptions->clearColour = {backgroundColour.r, backgroundColour.g, backgroundColour.b, 1.0f};
	glClearColor(backgroundColour.r, backgroundColour.g, backgroundColour.b, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	Scene::render(matrixStack, renderOptions);
}

void Scene_Splash::load() {
	if (!loaded) {
		shader->load();
	}
	childTransform->load();
	NodeLoadable::load();
}

void Scene_Splash::unload() {
	if (loaded) {
		shader->unload();
	}
	childTransform->unload();
	NodeLoadable::unload();
}

void Scene_Splash::onStart(fern::Event*) {
	if (texture != nullptr) {
		texture->load();
		// An unreadable picture is 0 x 0 (its error is already reported): keep a square then.
		if (texture->height > 0) {
			aspectRatio = static_cast<float>(texture->width) / static_cast<float>(texture->height);
		}
	}
	if (sound != nullptr) {
		sound->play(false);
	}
}

void Scene_Splash::onProgress(fern::Event* event) {
	alphaComponent->alpha = fadeAlpha(Timeout::progressOf(event));
	alphaComponent->makeDirty();
}

void Scene_Splash::switchToNext(fern::Event*) {
	if (game != nullptr) {
		game->requestSceneSwitch(true, std::string(nextSceneKey));
	}
}

float Scene_Splash::fadeAlpha(float t) {
	if (t <= 0.1f) {
		return 10.0f * t;
	}
	if (t >= 0.9f) {
		return 10.0f * (1.0f - t);
	}
	return 1.0f;
}

void Scene_Splash::offsetPicture(float top) {
	MeshInterface* quad = splashMesh->mesh;
	// Vertices 0 and 1 are the top edge, 2 and 3 the bottom one; u stays as the plane made it.
	for (size_t i = 0; i < quad->vertices.size() && i < 4; ++i) {
		quad->setUV(i, quad->vertices[i].u, i < 2 ? top : top + 1.0f);
	}
	quad->dirty = true;
}
