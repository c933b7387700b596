#pragma once

#include "ui/Scene_Splash.h"

// The maker's logo for 4 seconds: it springs into place, fading in, and slides out downwards
// at the end while fading out. The quad clamps its texture, so the picture's transparent edge
// fills the quad once the picture has slid past.
class Scene_Splash_Ferncastle : public Scene_Splash {
public:
	explicit Scene_Splash_Ferncastle(Game* game);
	~Scene_Splash_Ferncastle() override;

	// Runs after the base fade on every progress event.
	void onProgress(fern::Event* event);

private:
	// The sound is made before the picture.
	Scene_Splash_Ferncastle(Game* game, OpenAL_Sound* sound);
};
