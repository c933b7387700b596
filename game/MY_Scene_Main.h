#pragma once

#include "MY_Scene_Base.h"
#include "DrivingRules.h"
#include "Phrases.h"
#include "TimeUniform.h"

#include <GL/glew.h>
#include <cstdint>
#include <string>
#include <vector>

class MeshEntity;
class NightSky;
class NodeUI;
class PerspectiveCamera;
class RenderSurface;
class Shader;
class StandardFrameBuffer;
class TextLabel;
class Timeout;

namespace fern {
class Event;
}

// The drive: an endless road between two rows of trees, one traffic car, the dashboard and the
// ticker, all drawn into a 64 x 64 picture shown as a centred square.
class MY_Scene_Main : public MY_Scene_Base {
public:
	Shader* surfaceShader;
	// The surface program's "time" uniform.
	TimeUniform surfaceTime;
	RenderSurface* renderSurface;
	StandardFrameBuffer* frameBuffer;
	// Drawn first into the 64 x 64 picture, behind the scene.
	NightSky* sky = nullptr;
	PerspectiveCamera* camera = nullptr;
	float speed = 0.0f;
	float distance = 0.0f;
	float roadLength = 100.0f;
	float roadWidth = 3.0f;
	NodeUI* wheel = nullptr;
	NodeUI* healthIcon = nullptr;
	NodeUI* speedIcon = nullptr;
	float steer = 0.0f;
	int32_t health = START_HEALTH;
	std::vector<MeshEntity*> trees;
	MeshEntity* road = nullptr;
	std::vector<MeshEntity*> traffic;
	Timeout* phraseTimeout = nullptr;
	Timeout* shakeTimeout = nullptr;
	TextLabel* phraseLine = nullptr;
	Phrases phrases;
	int32_t shownSpeedIndex = -1;

	explicit MY_Scene_Main(Game* game);
	~MY_Scene_Main() override;

	void update(Step* step) override;
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

	std::wstring getPhrase();
	void updateSpeedometer();
	void onPhraseTimeout(fern::Event* event);
	void onShakeProgress(fern::Event* event);
	void onShakeComplete(fern::Event* event);

private:
	// Health, crash sound, shake and health icon for one hit.
	void hit();
	// The phrases for the ticker, read from their file.
	Phrases readPhrases();
	// The surface shader, the render surface, the frame buffer and the sky, given back.
	void releaseSurface();
};
