#pragma once

#include "core/Scene.h"

#include <glm/vec3.hpp>
#include <string>

class ComponentShaderBase;
class MeshEntity;
class OpenAL_Sound;
class OrthographicCamera;
class ShaderComponentAlpha;
class Texture;
class Timeout;

namespace fern {
class Event;
}

// A timed scene that shows one picture fitted into the window, plays a sound once, fades the
// picture in and out and then asks the game to switch to `nextSceneKey`. Enter or a left click
// (on release) skips it. The game deletes it when it switches away.
class Scene_Splash : public Scene {
public:
	glm::vec3 backgroundColour;
	// In the scene's tree.
	MeshEntity* splashMesh = nullptr;
	// One reference held; may be null (a silent splash).
	OpenAL_Sound* sound;
	// One reference held.
	Texture* texture;
	// One reference held; "Splash Scene base shader".
	ComponentShaderBase* shader = nullptr;
	// Owned by the shader; 0 until the first progress event.
	ShaderComponentAlpha* alphaComponent = nullptr;
	// In the scene's tree; the active camera, one unit per window pixel.
	OrthographicCamera* camera = nullptr;
	// In the scene's tree; runs for the splash's length.
	Timeout* timeout = nullptr;
	// The picture's width / height, known once the picture is loaded.
	float aspectRatio = 1.0f;
	// Written by the game when it chains its splashes.
	std::string nextSceneKey;

	// Takes a reference of its own on the texture and the sound (the caller keeps any it holds),
	// given back by the destructor. Needs a current GL context (the quad and its shader are built
	// here); the picture itself is loaded when the timer starts.
	Scene_Splash(Game* game, Texture* texture, OpenAL_Sound* sound, float length, glm::vec3 backgroundColour);
	~Scene_Splash() override;

	void update(Step* step) override;
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

	// Timer listeners.
	void onStart(fern::Event* event);
	// Fades in over the first tenth of the length and out over the last tenth.
	void onProgress(fern::Event* event);
	void switchToNext(fern::Event* event);

	// The base fade's alpha at progress t.
	static float fadeAlpha(float t);

protected:
	// Sets texture coordinate v of the quad's top edge to `top` and of its bottom edge to
	// top + 1: the picture slides (or rolls, under GL_REPEAT) through the quad.
	void offsetPicture(float top);
};
