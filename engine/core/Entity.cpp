/*
 * Gives an Entity one Transform, created with it and deleted with it only while ownsChildTransform
 * is true. Every call is passed on to that Transform; render stops at a hidden entity and update
 * at one with updateEnabled false. Parent links and dirty marks go to both the entity and its
 * Transform.
 */
#include "core/Entity.h"

#include "core/Transform.h"

Entity::Entity() : childTransform(new Transform()) {}

Entity::~Entity() {
	if (ownsChildTransform) {
		delete childTransform;
	}
}

void Entity::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (visible) {
		childTransform->render(matrixStack, renderOptions);
	}
}

void Entity::update(Step* step) {
	if (updateEnabled) {
		childTransform->update(step);
	}
}

void Entity::load() {
	childTransform->load();
	NodeLoadable::load();
}

void Entity::unload() {
	childTransform->unload();
	NodeLoadable::unload();
}

bool Entity::holdsInSubtree(NodeChild* node) {
	return node == this || childTransform->holdsInSubtree(node);
}

void Entity::attachParent(Transform* parent) {
	parents.push_back(parent);
	markWorldDirty();
	childTransform->attachParent(parent);
}

void Entity::detachParent(Transform* parent) {
	NodeChild::detachParent(parent);
	childTransform->detachParent(parent);
}

void Entity::markWorldDirty() {
	worldPositionDirty = true;
	childTransform->markWorldDirty();
}

void Entity::dumpTree(int depth, bool isLast, std::vector<int>* openLevels) {
	// The entity's own line is always printed as not last, so the Transform under it, at the same
	// depth, takes the caller's isLast.
	dumpLine(depth, false, openLevels);
	childTransform->dumpTree(depth, isLast, openLevels);
}
