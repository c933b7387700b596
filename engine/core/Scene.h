#pragma once

#include "core/Entity.h"

#include <vector>

class Camera;
class Game;
class Keyboard;
class Light;
class Mouse;

// The root entity of one screen: its game, the input singletons, cameras and lights.
class Scene : public Entity {
public:
	Game* game;
	Mouse* mouse;
	Keyboard* keyboard;
	Camera* activeCamera = nullptr;
	// Both lists point into the tree; the scene owns its nodes through its child Transform.
	std::vector<Camera*> cameras;
	std::vector<Light*> lights;

	explicit Scene(Game* game);
	~Scene() override;

	void update(Step* step) override;
	// Sets the depth test and the alpha test from the render options; with alpha on it also turns
	// blending on (source alpha over the rest), with alpha off blending stays as it was. Leaves
	// them so: the scene is the outermost draw of a frame (see render/GLState.h).
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

	void cycleCamera();
};
