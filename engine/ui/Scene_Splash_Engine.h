#pragma once

#include "ui/Scene_Splash.h"

// The engine's logo for 10 seconds: it brightens, flickers and rolls through the quad, rests,
// then rolls away as it dims. Replaces the base fade with its own brightness curve.
class Scene_Splash_Engine : public Scene_Splash {
public:
	explicit Scene_Splash_Engine(Game* game);
	~Scene_Splash_Engine() override;

	// Brightness and roll for the progress carried by the event, each with a small random
	// disturbance (two draws of rand per call).
	void onProgress(fern::Event* event);

private:
	// The sound is made before the picture.
	Scene_Splash_Engine(Game* game, OpenAL_Sound* sound);
};
