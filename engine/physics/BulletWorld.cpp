/*
 * Builds a Bullet discrete dynamics world from its collision configuration, dispatcher, broadphase
 * and solver, and steps it from update. It tears everything down in reverse, after detaching the
 * debug drawer and the nodes that own bodies.
 */
#include "physics/BulletWorld.h"

#include "core/Step.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/NodeBulletBody.h"

BulletWorld::BulletWorld(const btVector3& gravity) {
	btDefaultCollisionConstructionInfo info;
	info.m_persistentManifoldPool = nullptr;
	info.m_collisionAlgorithmPool = nullptr;
	// No external pools are given, so the configuration makes its own, with room for 4096 elements
	// each.
	info.m_defaultMaxPersistentManifoldPoolSize = 4096;
	info.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
	info.m_customCollisionAlgorithmMaxElementSize = 0;
	info.m_useEpaPenetrationAlgorithm = 1;
	collisionConfiguration = new btDefaultCollisionConfiguration(info);
	dispatcher = new btCollisionDispatcher(collisionConfiguration);
	broadphase = new btDbvtBroadphase();
	solver = new btSequentialImpulseConstraintSolver();
	dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
	maxSubSteps = 1;
	// With one sub-step of 1/60 s, each update runs at most one fixed step: a 0.05 s frame is
	// three steps' worth and still runs one.
	fixedTimeStep = 1.0f / 60.0f;
	dynamicsWorld->setGravity(gravity);
}

BulletWorld::~BulletWorld() {
	// The drawer keeps a plain pointer to the world it draws; a later render or its own
	// destructor would otherwise reach freed memory.
	if (auto* drawer = dynamic_cast<BulletDebugDrawer*>(dynamicsWorld->getDebugDrawer())) {
		drawer->world = nullptr;
	}
	dynamicsWorld->setDebugDrawer(nullptr);

	// Constraints go before the bodies they join. Walking from the end keeps the indices still to
	// visit valid as each removal shrinks the arrays.
	for (int i = dynamicsWorld->getNumConstraints() - 1; i >= 0; --i) {
		btTypedConstraint* constraint = dynamicsWorld->getConstraint(i);
		dynamicsWorld->removeConstraint(constraint);
		delete constraint;
	}
	for (int i = dynamicsWorld->getNumCollisionObjects() - 1; i >= 0; --i) {
		btCollisionObject* object = dynamicsWorld->getCollisionObjectArray()[i];
		btRigidBody* body = btRigidBody::upcast(object);
		if (body != nullptr && body->getMotionState() != nullptr) {
			// The world does not delete motion states, so each one is deleted with its body.
			delete body->getMotionState();
		}
		// The node would remove and delete the body a second time when it goes.
		if (body != nullptr && body->getUserPointer() != nullptr) {
			auto* node = static_cast<NodeBulletBody*>(body->getUserPointer());
			if (node->body == body) {
				node->body = nullptr;
				node->world = nullptr;
			}
		}
		dynamicsWorld->removeCollisionObject(object);
		delete object;
	}

	// The world goes before the solver, broadphase, dispatcher and configuration it uses, and the
	// dispatcher goes before the configuration.
	delete dynamicsWorld;
	delete solver;
	delete broadphase;
	delete dispatcher;
	delete collisionConfiguration;
}

void BulletWorld::update(Step* step) {
	dynamicsWorld->stepSimulation(static_cast<float>(step->deltaTime), maxSubSteps, fixedTimeStep);
}
