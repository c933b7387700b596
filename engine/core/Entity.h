#pragma once

#include "core/NodeChild.h"
#include "core/NodeLoadable.h"
#include "core/NodeRenderable.h"
#include "core/NodeUpdatable.h"

class Transform;

// A node that owns one child Transform; its own children live under that Transform.
class Entity : public virtual NodeUpdatable,
               public virtual NodeRenderable,
               public virtual NodeLoadable,
               public virtual NodeChild {
public:
	bool updateEnabled = true;
	Transform* childTransform;
	bool ownsChildTransform = true;

	Entity();
	~Entity() override;

	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void update(Step* step) override;
	void load() override;
	void unload() override;
	// Its subtree is its child Transform's.
	bool holdsInSubtree(NodeChild* node) override;
	void attachParent(Transform* parent) override;
	void detachParent(Transform* parent) override;
	void markWorldDirty() override;
	void dumpTree(int depth, bool isLast, std::vector<int>* openLevels) override;
};
