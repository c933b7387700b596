#pragma once

#include "MY_Scene_Base.h"
#include "DrivingRules.h"
#include "Phrases.h"
#include "TimeUniform.h"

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
	// The last update's step time, for the surface program's "time" when it is drawn.
	float stepSeconds = 0.0f;

	void addRoad();
	// Two rows of trees beside the road, leaning in towards its far end.
	void addTreeRows();
	void addTraffic();
	// The dashboard over the scene: dash, wheel, speed and health icons, ticker, dash mask.
	void addDashboard();
	void addWheel();
	// The phrase line and the timeout that brings its next phrase.
	void addTicker();
	void addCamera();
	// The timeout that shakes the camera after a hit.
	void addShake();

	// The ticker's glyphs rebuilt after the window's size changed.
	void refitTicker();
	// One character off the ticker, or, once it has run empty, the pause before the next phrase.
	void stepTicker();
	// Traffic cars beyond the player's reach drive on by themselves.
	void advanceTraffic();
	// Steering, the wheel and the camera's yaw follow the cursor.
	void steerTowardsCursor();
	// One frame of moving: the trees, the traffic and the road go by, the car drifts.
	void drive();
	// Traffic cars passing behind the player: hits, and new places ahead.
	void passTraffic();
	// The car drifts with its steering; a road edge puts it back with a hit.
	void driftWithinTheEdges();
	// The run is over: a new game-over scene, switched to with this scene deleted.
	void handOverToGameOver();
	// Health, crash sound, shake and health icon for one hit.
	void hit();
	// The phrases for the ticker, read from their file.
	Phrases readPhrases();
	// The surface shader, the render surface, the frame buffer and the sky, given back.
	void releaseSurface();
};
