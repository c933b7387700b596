#include "ui/Scene_Splash_Ferncastle.h"

#include "audio/OpenAL_SoundSimple.h"
#include "core/Easing.h"
#include "core/Timeout.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/Texture.h"

#include <GL/glew.h>
#include <algorithm>

Scene_Splash_Ferncastle::Scene_Splash_Ferncastle(Game* gameIn)
	: Scene_Splash_Ferncastle(gameIn, new OpenAL_SoundSimple("assets/engine basics/Ferncastle.ogg", false, true, "sfx")) {}

Scene_Splash_Ferncastle::Scene_Splash_Ferncastle(Game* gameIn, OpenAL_Sound* soundIn)
	: Scene_Splash(gameIn, new Texture("assets/engine basics/splash-ferncastle.png", false, true, true), soundIn, 4.0f,
		  glm::vec3(0.0f, 0.0f, 0.0f)) {
	splashMesh->mesh->wrapMode = GL_CLAMP;
	// The base fade stays registered first, so it runs before the slide on every event.
	timeout->eventManager->addEventListener("progress", [this](fern::Event* event) { onProgress(event); });
}

Scene_Splash_Ferncastle::~Scene_Splash_Ferncastle() = default;

void Scene_Splash_Ferncastle::onProgress(fern::Event* event) {
	const float p = Timeout::progressOf(event);
	// Springs toward 0 over the first three quarters of the time...
	float v = easeOutElastic(std::max(p, 0.0f), -1.0f, 1.0f, 0.75f, 1.2f, -1.0f, 1.02f);
	// ...and from half way a cubic pulls it down to about -1 at the end.
	if (p > 0.5f) {
		float f = 2.0f * std::max(p - 0.5f, 0.0f);
		v -= (1.75f * f - 0.75f) * f * f;
	}
	offsetPicture(v);
}
