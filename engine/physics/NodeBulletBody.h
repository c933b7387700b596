#pragma once

#include "physics/NodePhysicsBody.h"
#include "render/Vertex.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <vector>

class BulletWorld;

// A physics body made of one Bullet rigid body in a BulletWorld, with a convex-hull collider.
// Owns its body, the body's motion state and its shape; the body's user pointer is this node
// (as a NodeBulletBody*).
class NodeBulletBody : public virtual NodePhysicsBody, public virtual Entity {
public:
	// The body origin as last copied from physics; buildRigidBody starts the body here.
	btVector3 cachedPosition;
	// Not owned. Cleared by the world's destructor when the world goes first. An owner that clears
	// it leaves the body where it is: the world's teardown deletes it, or this node when it goes
	// first.
	BulletWorld* world;
	btRigidBody* body = nullptr;
	btCollisionShape* shape = nullptr;
	// Linear speed cap per axis; -1 leaves the axis free.
	btVector3 maxVelocity;
	int16_t collisionGroup = 0;
	int16_t collisionMask = 0;

	explicit NodeBulletBody(BulletWorld* world);
	~NodeBulletBody() override;

	// Creates the body with the current shape and adds it to the world. A body built before is
	// removed and deleted first.
	virtual void buildRigidBody(float mass, int16_t group, int16_t mask);
	virtual void setBodyOrientation(float x, float y, float z, float w, bool relative);
	// The axis is used as given, not normalised.
	virtual void rotateBodyAxisAngle(float angleDegrees, float x, float y, float z, bool relative);

	void moveBodyOrigin(float x, float y, float z, bool relative) override;
	void syncFromPhysics() override;
	void applyForceAt(glm::vec3 force, glm::vec3 point) override;
	void applyForceAtCenter(glm::vec3 force) override;
	void applyImpulseAt(glm::vec3 impulse, glm::vec3 point) override;
	void applyImpulseAtCenter(glm::vec3 impulse) override;
	glm::vec3 getBodyCenter() override;

	// Copies the body into the Transform while the body is awake or a copy is pending.
	void update(Step* step) override;

	// Replaces `shape` with a convex hull of the vertices' positions and deletes the previous
	// shape itself: callers must not delete it. A body already in the world leaves the world
	// while its shape is swapped and comes back with the same group and mask.
	void buildHullCollider(const std::vector<Vertex>& vertices);

protected:
	// Lets go of the body, when there is one: out of the world it was added to, then deleted with
	// its motion state. The shape stays.
	void releaseBody();

private:
	// The world the body was added to, whatever `world` says now: an owner that cleared `world`
	// may still delete this node before that world goes, and the body must not stay in it with a
	// freed shape. Meaningless once the world's teardown has taken the body.
	BulletWorld* bodyWorld = nullptr;
};

// The velocity after the per-axis caps: a component beyond its cap becomes sign x cap (the sign
// of 0 counts as +). A cap of exactly -1 leaves its axis free. The first axis compares against
// the cap's absolute value, the other two against the cap itself.
btVector3 clampVelocity(const btVector3& velocity, const btVector3& maxVelocity);
