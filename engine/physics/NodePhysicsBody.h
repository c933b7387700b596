#pragma once

#include "core/Entity.h"

#include <glm/vec3.hpp>

// The physics interface any Entity can carry: move the body, copy its state back into the node,
// push it with forces and impulses.
class NodePhysicsBody : public virtual Entity {
public:
	// The node must copy the body's transform at its next update.
	bool syncPending;

	NodePhysicsBody();

	virtual void moveBodyOrigin(float x, float y, float z, bool relative);
	virtual void syncFromPhysics();
	// Points are relative to the centre of mass.
	virtual void applyForceAt(glm::vec3 force, glm::vec3 point) = 0;
	virtual void applyForceAtCenter(glm::vec3 force);
	virtual void applyImpulseAt(glm::vec3 impulse, glm::vec3 point) = 0;
	virtual void applyImpulseAtCenter(glm::vec3 impulse);
	virtual glm::vec3 getBodyCenter() = 0;

	// Does nothing: bodies decide themselves what an update copies.
	void update(Step* step) override;
};
