#include "ui/Scene_Splash_Engine.h"

#include "audio/OpenAL_SoundSimple.h"
#include "core/Timeout.h"
#include "render/ShaderComponentAlpha.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdlib>

Scene_Splash_Engine::Scene_Splash_Engine(Game* gameIn)
	: Scene_Splash_Engine(gameIn, new OpenAL_SoundSimple("assets/engine basics/Vantor 2.ogg", false, true, "sfx")) {}

Scene_Splash_Engine::Scene_Splash_Engine(Game* gameIn, OpenAL_Sound* soundIn)
	: Scene_Splash(gameIn, new Texture("assets/engine basics/splash-engine.png", false, true, true), soundIn, 10.0f,
		  glm::vec3(0.0f, 0.0f, 0.0f)) {
	// The manager offers no removal: drop the inherited fade (the last "progress" listener) by hand.
	auto& progressListeners = timeout->eventManager->listeners["progress"];
	if (!progressListeners.empty()) {
		progressListeners.pop_back();
	}
	timeout->eventManager->addEventListener("progress", [this](fern::Event* event) { onProgress(event); });
}

Scene_Splash_Engine::~Scene_Splash_Engine() = default;

void Scene_Splash_Engine::onProgress(fern::Event* event) {
	const float p = Timeout::progressOf(event);

	// Brightens as x^5 over the first 40 %, holds, and dims as (1 - c)^2 over the last 7.5 %.
	float brightness;
	if (p < 0.4f) {
		float x = std::max(p, 0.0f) / 0.4f;
		brightness = x * x * x * x * x;
	} else {
		float c = std::max(p - 0.925f, 0.0f) / 0.1f;
		brightness = (c - 2.0f) * c + 1.0f;
	}
	brightness -= static_cast<float>(std::rand() % 100) / 1000.0f;

	// Rolls 50 times through its height with a cubic ease-out until 60 %, rests (-50 and 0 are
	// the same picture under GL_REPEAT), then rolls away faster and faster from 80 %.
	float roll;
	if (p <= 0.7f) {
		float e = std::min(p, 0.6f) / 0.6f - 1.0f;
		roll = -(e * e * e + 1.0f) * 50.0f;
	} else {
		float g = 4.0f * std::max(p - 0.8f, 0.0f);
		roll = -25.0f * g * g * g * g * g;
	}
	roll += static_cast<float>(std::rand() % 50) / 10000.0f;

	offsetPicture(roll);
	alphaComponent->alpha = brightness;
	alphaComponent->makeDirty();
}
