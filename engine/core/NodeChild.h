#pragma once

#include "core/Node.h"

#include <glm/vec3.hpp>
#include <vector>

class Transform;

// Something with parents in the scene tree. Parents are always Transforms; parents[0] is primary.
class NodeChild : public virtual Node {
public:
	std::vector<Transform*> parents;
	// For a Transform this doubles as the cumulative-matrix dirty flag.
	bool worldPositionDirty = true;
	glm::vec3 cachedWorldPosition{0.0f, 0.0f, 0.0f};

	NodeChild();

	virtual bool isDescendantOf(Transform* node);
	// Whether `node` is this one or lies anywhere below it, whatever kind of node holds it there:
	// parenting this under such a node would make a cycle.
	virtual bool holdsInSubtree(NodeChild* node);
	virtual void attachParent(Transform* parent);
	virtual void detachParent(Transform* parent);
	virtual Transform* primaryParent();
	virtual void markWorldDirty();
	virtual glm::vec3 computeWorldPosition(int parentIndex = 0);
	// Writes one line of the hierarchy dump to standard output.
	virtual void dumpTree(int depth, bool isLast, std::vector<int>* openLevels);
	virtual int ancestorCount(int parentIndex = 0);

protected:
	void dumpLine(int depth, bool isLast, const std::vector<int>* openLevels);
};
