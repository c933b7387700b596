/*
 * Builds the overlay root around a physics world of its own, which is passed to the NodeUI base.
 * It also adds an orthographic camera under a separate transform and a debug drawer, which is
 * attached to that world and also hangs in the child transform. Each update refreshes the camera,
 * keeps the drawer last, and casts a ray through the mouse along z so that pickNodes can flag hit
 * nodes. It then moves the cursor's parent to the mouse. render swaps in the camera's matrices
 * between a push and a pop, and the destructor takes the tree down before deleting the world.
 */
#include "ui/UILayer.h"

#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "render/DepthTestOff.h"
#include "render/OrthographicCamera.h"

#include <btBulletDynamicsCommon.h>

namespace {

bool differs(float a, float b) {
	// A NaN on either side counts as a change.
	return !(a == b);
}

} // namespace

UILayer::UILayer(float left, float right, float bottom, float top)
	: NodeUI(new BulletWorld(btVector3(0.0f, -9.8f, 0.0f)), true),
	  rayFrom(0, 0, 0),
	  rayTo(0, 0, 0),
	  rayCallback(rayFrom, rayTo),
	  mouse(Mouse::getInstance()),
	  camera(new OrthographicCamera(left, right, bottom, top, -1.0f, 1.0f)),
	  debugDrawer(new BulletDebugDrawer(world->dynamicsWorld)),
	  cameraTransform(new Transform()) {
	// Identity first, so that update later only moves the origins.
	rayFromTransform.setIdentity();
	rayToTransform.setIdentity();
	cameraTransform->addChild(camera, false);
	camera->name = "UILayer Camera";
	// Bullet's debug mode 0 draws nothing until a mode is set.
	debugDrawer->setDebugMode(0);
	world->dynamicsWorld->setDebugDrawer(debugDrawer);
	childTransform->addChild(debugDrawer, false);
	// The layer's own background is transparent.
	bgAlpha = 0.0f;
	renderDirty = true;
	bgColor = glm::vec3(-1.0f, -1.0f, -1.0f);
}

UILayer::~UILayer() {
	// The drawer goes with the tree; the world must not keep pointing at it.
	world->dynamicsWorld->setDebugDrawer(nullptr);
	// The nodes leave the world while it still exists.
	if (ownsChildTransform) {
		delete childTransform;
		childTransform = nullptr;
		ownsChildTransform = false;
	}
	// The camera's transform sits outside the layer's tree, so it is deleted on its own.
	delete cameraTransform;
	cameraTransform = nullptr;
	// Deletes the layer's own body and motion state with every other body still in it.
	delete world;
	world = nullptr;
	body = nullptr;
}

void UILayer::resetRayCallback() {
	// AllHitsRayResultCallback accumulates hits and the closest fraction. Rebuilding it clears
	// them and takes the current ray ends.
	rayCallback = btCollisionWorld::AllHitsRayResultCallback(rayFrom, rayTo);
}

void UILayer::resize(float left, float right, float bottom, float top) {
	// Through `differs`, a NaN extent never compares equal, so such extents make every call act.
	if (!differs(left, camera->left) && !differs(right, camera->right) && !differs(bottom, camera->bottom) &&
		!differs(top, camera->top)) {
		return;
	}
	camera->left = left;
	camera->right = right;
	camera->bottom = bottom;
	camera->top = top;
	// The layer takes the extents' size: 0..1280 by 0..720 gives 1280 x 720 pixels.
	setPixelWidth(right - left);
	setPixelHeight(top - bottom);
	// Every node of the tree is marked dirty, so the new size reaches them all.
	applyToTree(markDirty, true);
}

void UILayer::update(Step* step) {
	NodeUI::update(step);
	camera->update(step);
	if (childTransform->children.empty() || childTransform->children.back() != debugDrawer) {
		// Moved to the end, so it draws over everything else.
		childTransform->addChild(debugDrawer, false);
	}
	if (mouseEnabled) {
		const float mx = static_cast<float>(mouse->x);
		const float my = static_cast<float>(mouse->y);
		// The mouse position is used directly as layer coordinates; the ray crosses z from -1000
		// to 1000.
		rayFrom.setValue(mx, my, -1000.0f);
		rayTo.setValue(mx, my, 1000.0f);
		rayFromTransform.setIdentity();
		rayFromTransform.setOrigin(rayFrom);
		rayToTransform.setIdentity();
		rayToTransform.setOrigin(rayTo);
		resetRayCallback();
		pickNodes(this);
	}
	if (cursor != nullptr && cursor->primaryParent() != nullptr) {
		cursor->primaryParent()->translate(static_cast<float>(mouse->x), static_cast<float>(mouse->y), 0.0f, false);
	}
}

void UILayer::pickNodes(NodeChild* node) {
	// Without hitTestAll only NodeUI chains are followed: each `contents` entry is a Transform
	// wrapping one child, and any non-UI node stops the descent. With hitTestAll, entities
	// continue into their childTransform and transforms into all of their children.
	if (NodeUI* ui = node->asUI) {
		if (ui->mouseEnabled && ui->shape != nullptr && ui->body != nullptr) {
			// The reset comes before each node, so one node's hit never flags another. Nodes
			// failing the test keep their previous mouseHit.
			resetRayCallback();
			btCollisionWorld::rayTestSingle(rayFromTransform, rayToTransform, ui->body, ui->shape,
				ui->body->getWorldTransform(), rayCallback);
			ui->mouseHit = rayCallback.hasHit();
		}
		if (!hitTestAll) {
			for (NodeChild* entry : ui->contents->children) {
				Transform* wrapper = entry->asTransform;
				if (wrapper != nullptr && !wrapper->children.empty()) {
					pickNodes(wrapper->children.front());
				}
			}
			return;
		}
	} else if (!hitTestAll) {
		return;
	}
	if (Entity* entity = dynamic_cast<Entity*>(node)) {
		pickNodes(entity->childTransform);
	} else if (Transform* transform = node->asTransform) {
		for (NodeChild* child : transform->children) {
			pickNodes(child);
		}
	}
}

void UILayer::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!visible) {
		return;
	}
	// The guard lives to the end of the function, past popMatrix, so every child draws without
	// depth testing.
	const DepthTestOff depthTest;
	Shader* overrideShader = renderOptions->overrideShader;
	matrixStack->pushMatrix();
	matrixStack->projection = camera->getProjectionMatrix(getWidth(), getHeight());
	matrixStack->view = camera->getViewMatrix();
	// Forces the view-projection and model-view-projection products to be recomputed from the
	// swapped matrices.
	matrixStack->vpDirty = true;
	matrixStack->mvpDirty = true;
	NodeUI::render(matrixStack, renderOptions);
	matrixStack->popMatrix();
	// Children may have changed the override shader; the caller's one is put back.
	renderOptions->overrideShader = overrideShader;
}

void UILayer::load() {
	NodeUI::load();
}

void UILayer::unload() {
	NodeUI::unload();
}
