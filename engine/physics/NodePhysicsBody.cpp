/*
 * Default behaviour for physics bodies: moving a body sets the sync flag, syncing clears it, and
 * pushes at the centre become pushes at the point getBodyCenter reports.
 */
#include "physics/NodePhysicsBody.h"

NodePhysicsBody::NodePhysicsBody() : syncPending(true) {}

void NodePhysicsBody::moveBodyOrigin(float, float, float, bool) {
	syncPending = true;
}

void NodePhysicsBody::syncFromPhysics() {
	syncPending = false;
}

void NodePhysicsBody::applyForceAtCenter(glm::vec3 force) {
	applyForceAt(force, getBodyCenter());
}

void NodePhysicsBody::applyImpulseAtCenter(glm::vec3 impulse) {
	applyImpulseAt(impulse, getBodyCenter());
}

void NodePhysicsBody::update(Step*) {}
