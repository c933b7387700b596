#pragma once

#include "core/NodeUpdatable.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>

// One Bullet discrete dynamics world with the four objects it runs on. Stepped only when its
// owner calls update.
class BulletWorld : public virtual NodeUpdatable {
public:
	btDefaultCollisionConfiguration* collisionConfiguration;
	btCollisionDispatcher* dispatcher;
	btDbvtBroadphase* broadphase;
	btSequentialImpulseConstraintSolver* solver;
	btDiscreteDynamicsWorld* dynamicsWorld;
	int32_t maxSubSteps;
	float fixedTimeStep;

	explicit BulletWorld(const btVector3& gravity);
	// Deletes every constraint and body still in the world, last first, but no shapes: those
	// belong to the nodes. Nodes whose bodies go here forget their body and world, and an
	// installed BulletDebugDrawer forgets the world, so either may outlive it.
	~BulletWorld() override;

	void update(Step* step) override;
};
