/*
 * Ties a Bullet rigid body to a scene node. The node owns its collision shape and one body with
 * its motion state, adds the body to its BulletWorld, and on update copies the simulated position
 * and rotation into childTransform. Calls that move, rotate or push the body act on Bullet
 * directly and need a built body. A move sets syncPending so the next update copies it even for a
 * sleeping body.
 */
#include "physics/NodeBulletBody.h"

#include "core/Transform.h"
#include "physics/BulletWorld.h"

#include <cmath>

namespace {

btVector3 toBullet(const glm::vec3& v) {
	return btVector3(v.x, v.y, v.z);
}

} // namespace

btVector3 clampVelocity(const btVector3& velocity, const btVector3& maxVelocity) {
	btVector3 result = velocity;
	for (int axis = 0; axis < 3; ++axis) {
		const btScalar cap = maxVelocity[axis];
		// A cap of -1 leaves the axis unbounded. Otherwise a component beyond the limit becomes
		// the cap with the component's sign: for example, -8 with a cap of 5 becomes -5.
		if (cap == -1.0f) {
			continue;
		}
		const btScalar limit = axis == 0 ? std::fabs(cap) : cap;
		if (std::fabs(result[axis]) > limit) {
			result[axis] = (result[axis] >= 0.0f ? 1.0f : -1.0f) * cap;
		}
	}
	return result;
}

NodeBulletBody::NodeBulletBody(BulletWorld* worldIn)
	: cachedPosition(0.0f, 0.0f, 0.0f), world(worldIn), maxVelocity(-1.0f, -1.0f, -1.0f) {}

NodeBulletBody::~NodeBulletBody() {
	if (body != nullptr) {
		releaseBody();
		world = nullptr;
	}
	// The shape is owned here and is not part of the body, so it is deleted after the body is
	// released.
	delete shape;
	shape = nullptr;
}

void NodeBulletBody::buildRigidBody(float mass, int16_t group, int16_t mask) {
	collisionGroup = group;
	collisionMask = mask;
	// Left in the world, the old body would keep pointing at this node.
	releaseBody();

	btTransform start;
	start.setIdentity();
	start.setRotation(btQuaternion(0.0f, 0.0f, 0.0f));
	// The body starts at the last synced position, or zero, with no rotation.
	start.setOrigin(cachedPosition);
	auto* motionState = new btDefaultMotionState(start, btTransform::getIdentity());

	btVector3 inertia(0.0f, 0.0f, 0.0f);
	// A mass of zero makes a static body with no inertia; concave shapes are also left with zero
	// inertia.
	if (mass != 0.0f && shape != nullptr && !btBroadphaseProxy::isConcave(shape->getShapeType())) {
		shape->calculateLocalInertia(mass, inertia);
	}
	btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, inertia);
	body = new btRigidBody(info);
	// The world the body was added to is kept apart from world, so releaseBody removes the body
	// from that same world.
	bodyWorld = world;
	if (bodyWorld != nullptr) {
		bodyWorld->dynamicsWorld->addRigidBody(body, group, mask);
	}
	body->setUserPointer(static_cast<NodeBulletBody*>(this));
}

void NodeBulletBody::releaseBody() {
	if (body == nullptr) {
		return;
	}
	if (bodyWorld != nullptr) {
		bodyWorld->dynamicsWorld->removeRigidBody(body);
	}
	delete body->getMotionState();
	delete body;
	body = nullptr;
	bodyWorld = nullptr;
}

void NodeBulletBody::buildHullCollider(const std::vector<Vertex>& vertices) {
	auto* hull = new btConvexHullShape();
	for (const Vertex& vertex : vertices) {
		hull->addPoint(btVector3(vertex.x, vertex.y, vertex.z), true);
	}
	btCollisionShape* old = shape;
	shape = hull;
	if (body != nullptr) {
		// The broadphase and the contact caches refer to the old shape while the body is in the
		// world: swap it only while the body is out.
		if (bodyWorld != nullptr) {
			bodyWorld->dynamicsWorld->removeRigidBody(body);
		}
		body->setCollisionShape(shape);
		if (bodyWorld != nullptr) {
			bodyWorld->dynamicsWorld->addRigidBody(body, collisionGroup, collisionMask);
		}
	}
	// The old shape is deleted only after the body no longer refers to it.
	delete old;
}

void NodeBulletBody::update(Step*) {
	if (body == nullptr) {
		return;
	}
	const int state = body->getActivationState();
	// Sleeping or disabled bodies do not move, so they are copied only after a move made through
	// this node has marked them pending.
	if ((state != ISLAND_SLEEPING && state != DISABLE_SIMULATION) || syncPending) {
		syncFromPhysics();
	}
}

void NodeBulletBody::syncFromPhysics() {
	const btTransform& transform = body->getWorldTransform();
	cachedPosition = transform.getOrigin();
	// The translation is absolute, not relative: the Transform takes the simulated position as it
	// is.
	childTransform->translate(cachedPosition.x(), cachedPosition.y(), cachedPosition.z(), false);

	body->setLinearVelocity(clampVelocity(body->getLinearVelocity(), maxVelocity));

	btQuaternion rotation;
	transform.getBasis().getRotation(rotation);
	childTransform->setOrientation(glm::quat(rotation.w(), rotation.x(), rotation.y(), rotation.z()));

	syncPending = false;
}

void NodeBulletBody::moveBodyOrigin(float x, float y, float z, bool relative) {
	btTransform& transform = body->getWorldTransform();
	const btVector3 offset(x, y, z);
	transform.setOrigin(relative ? transform.getOrigin() + offset : offset);
	syncPending = true;
}

void NodeBulletBody::setBodyOrientation(float x, float y, float z, float w, bool relative) {
	btQuaternion rotation(x, y, z, w);
	btTransform& transform = body->getWorldTransform();
	if (relative) {
		// The given rotation comes after the present one.
		rotation = rotation * transform.getRotation();
	}
	transform.setRotation(rotation);
	syncPending = true;
}

void NodeBulletBody::rotateBodyAxisAngle(float angleDegrees, float x, float y, float z, bool relative) {
	// Degrees become radians and are halved for the quaternion: 90 degrees about z gives half 45
	// degrees, s about 0.7071, and the rotation (0, 0, 0.7071, 0.7071). The axis is not normalised
	// here.
	const float half = angleDegrees * 0.017453292f * 0.5f;
	const float s = std::sin(half);
	setBodyOrientation(x * s, y * s, z * s, std::cos(half), relative);
}

void NodeBulletBody::applyForceAt(glm::vec3 force, glm::vec3 point) {
	// Wakes a sleeping body so that the force or impulse moves it.
	body->activate(false);
	body->applyForce(toBullet(force), toBullet(point));
}

void NodeBulletBody::applyForceAtCenter(glm::vec3 force) {
	body->activate(false);
	body->applyCentralForce(toBullet(force));
}

void NodeBulletBody::applyImpulseAt(glm::vec3 impulse, glm::vec3 point) {
	body->activate(false);
	body->applyImpulse(toBullet(impulse), toBullet(point));
}

void NodeBulletBody::applyImpulseAtCenter(glm::vec3 impulse) {
	body->activate(false);
	body->applyCentralImpulse(toBullet(impulse));
}

glm::vec3 NodeBulletBody::getBodyCenter() {
	const btVector3& origin = body->getWorldTransform().getOrigin();
	return glm::vec3(origin.x(), origin.y(), origin.z());
}
