#pragma once

#include "ui/NodeUI.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class BulletDebugDrawer;
class Mouse;
class OrthographicCamera;

// The root of a scene's 2D overlay: a mouse-enabled NodeUI with its own physics world for
// picking, an orthographic camera over its extents and a debug drawer for that world. It is drawn
// after the scene with the depth test off.
class UILayer : public NodeUI {
public:
	// The picking ray's ends, through the mouse along the depth axis.
	btVector3 rayFrom;
	btVector3 rayTo;
	btTransform rayFromTransform;
	btTransform rayToTransform;
	btCollisionWorld::AllHitsRayResultCallback rayCallback;
	Mouse* mouse;
	// Follows the mouse when set.
	NodeUI* cursor = nullptr;
	// Owned, under a Transform of its own outside the layer's tree; "UILayer Camera".
	OrthographicCamera* camera;
	// Owned through the layer's tree, kept its last child.
	BulletDebugDrawer* debugDrawer;
	// Follow every node of the tree when picking, not only NodeUI chains.
	bool hitTestAll = false;

	UILayer(float left, float right, float bottom, float top);
	~UILayer() override;

	// Takes new extents (the game passes the window every frame); acts only when one differs.
	void resize(float left, float right, float bottom, float top);
	// Flags every mouse-enabled node of the tree under the ray.
	void pickNodes(NodeChild* node);

	void update(Step* step) override;
	// Draws over the depth test and restores it (see render/GLState.h).
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

private:
	// Holds the camera.
	Transform* cameraTransform;
	void resetRayCallback();
};
