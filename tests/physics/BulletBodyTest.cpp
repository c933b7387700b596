// The Bullet world and rigid-body nodes: building, syncing into the Transform, velocity caps,
// orientation, forces and impulses, hull colliders under ray tests, and teardown in both orders.

#include "core/Step.h"
#include "core/Transform.h"
#include "physics/BulletWorld.h"
#include "physics/NodeBulletBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr float NEAR = 1e-4f;

// A sphere that counts how often Bullet asks it for its inertia.
class CountingSphere : public btSphereShape {
public:
	mutable int inertiaCalls = 0;

	explicit CountingSphere(float radius) : btSphereShape(radius) {}

	void calculateLocalInertia(btScalar mass, btVector3& inertia) const override {
		++inertiaCalls;
		btSphereShape::calculateLocalInertia(mass, inertia);
	}
};

// The four corners of a flat unit quad at z = 0, shifted by (x, y): the shape of a UI collider.
std::vector<Vertex> unitQuad(float x = 0.0f, float y = 0.0f) {
	return {Vertex(x, y, 0.0f), Vertex(x + 1.0f, y, 0.0f), Vertex(x + 1.0f, y + 1.0f, 0.0f),
		Vertex(x, y + 1.0f, 0.0f)};
}

void expectVector(const btVector3& actual, const btVector3& expected, const std::string& what) {
	EXPECT_NEAR(actual.x(), expected.x(), NEAR) << what;
	EXPECT_NEAR(actual.y(), expected.y(), NEAR) << what;
	EXPECT_NEAR(actual.z(), expected.z(), NEAR) << what;
}

void expectVector(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
	expectVector(btVector3(actual.x, actual.y, actual.z), btVector3(expected.x, expected.y, expected.z), what);
}

// Whether a vertical ray at (x, y) hits anything in the world, through its broadphase.
bool rayHitsWorld(BulletWorld& world, float x, float y) {
	btCollisionWorld::AllHitsRayResultCallback result(btVector3(x, y, 5.0f), btVector3(x, y, -5.0f));
	world.dynamicsWorld->rayTest(btVector3(x, y, 5.0f), btVector3(x, y, -5.0f), result);
	return result.hasHit();
}

class PhysicsTest : public ::testing::Test {
protected:
	// Declared before the nodes, so the nodes go first (the usual order; the other order has tests
	// of its own).
	std::unique_ptr<BulletWorld> world = std::make_unique<BulletWorld>(btVector3(0.0f, -9.8f, 0.0f));
	std::vector<std::unique_ptr<NodeBulletBody>> nodes;
	Step step;

	void SetUp() override {
		step.deltaTime = FRAME;
	}

	// A node with a sphere collider whose body starts at `position`.
	NodeBulletBody* sphereBody(float mass, const btVector3& position, float radius = 0.5f) {
		nodes.push_back(std::make_unique<NodeBulletBody>(world.get()));
		NodeBulletBody* node = nodes.back().get();
		node->shape = new btSphereShape(radius);
		node->cachedPosition = position;
		node->buildRigidBody(mass, 1, -1);
		return node;
	}

	// A static node with a flat quad hull whose body starts at `position`.
	NodeBulletBody* quadBody(const btVector3& position) {
		nodes.push_back(std::make_unique<NodeBulletBody>(world.get()));
		NodeBulletBody* node = nodes.back().get();
		node->buildHullCollider(unitQuad());
		node->cachedPosition = position;
		node->buildRigidBody(0.0f, 1, -1);
		return node;
	}

	// One frame: the world steps, then every node updates.
	void frame() {
		world->update(&step);
		for (auto& node : nodes) {
			node->update(&step);
		}
	}
};

TEST_F(PhysicsTest, WorldIsBuiltWithGravityAndOneSixtiethSteps) {
	EXPECT_EQ(world->maxSubSteps, 1);
	EXPECT_FLOAT_EQ(world->fixedTimeStep, 1.0f / 60.0f);
	expectVector(world->dynamicsWorld->getGravity(), btVector3(0.0f, -9.8f, 0.0f), "gravity");
	EXPECT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 0);
}

TEST_F(PhysicsTest, StaticBodyHasNoInertiaSleepsAndSyncsOnlyWhenMoved) {
	nodes.push_back(std::make_unique<NodeBulletBody>(world.get()));
	NodeBulletBody* node = nodes.back().get();
	auto* sphere = new CountingSphere(0.5f);
	node->shape = sphere;
	node->cachedPosition = btVector3(3.0f, 4.0f, 5.0f);
	node->buildRigidBody(0.0f, 2, 5);

	EXPECT_EQ(sphere->inertiaCalls, 0);
	expectVector(node->body->getLocalInertia(), btVector3(0.0f, 0.0f, 0.0f), "inertia");
	EXPECT_EQ(node->body->getActivationState(), ISLAND_SLEEPING);
	EXPECT_EQ(node->body->getUserPointer(), node);
	EXPECT_EQ(node->collisionGroup, 2);
	EXPECT_EQ(node->collisionMask, 5);
	EXPECT_EQ(node->body->getBroadphaseHandle()->m_collisionFilterGroup, 2);
	EXPECT_EQ(node->body->getBroadphaseHandle()->m_collisionFilterMask, 5);

	// Pending since construction: the first update copies the start position.
	ASSERT_TRUE(node->syncPending);
	frame();
	expectVector(node->childTransform->translation, glm::vec3(3.0f, 4.0f, 5.0f), "first update");
	EXPECT_FLOAT_EQ(node->childTransform->orientation.w, 1.0f);
	EXPECT_FALSE(node->syncPending);

	// Moved behind the node's back: a sleeping body is not copied.
	node->body->getWorldTransform().setOrigin(btVector3(99.0f, 0.0f, 0.0f));
	frame();
	expectVector(node->childTransform->translation, glm::vec3(3.0f, 4.0f, 5.0f), "not pending");

	node->moveBodyOrigin(10.0f, 0.0f, 0.0f, false);
	EXPECT_TRUE(node->syncPending);
	expectVector(node->childTransform->translation, glm::vec3(3.0f, 4.0f, 5.0f), "before the update");
	frame();
	expectVector(node->childTransform->translation, glm::vec3(10.0f, 0.0f, 0.0f), "absolute move");
	expectVector(node->cachedPosition, btVector3(10.0f, 0.0f, 0.0f), "cached position");

	node->moveBodyOrigin(1.0f, 2.0f, 3.0f, true);
	frame();
	expectVector(node->childTransform->translation, glm::vec3(11.0f, 2.0f, 3.0f), "relative move");
	EXPECT_EQ(node->body->getActivationState(), ISLAND_SLEEPING);
}

TEST_F(PhysicsTest, DynamicBodyFallsAndItsTransformFollows) {
	nodes.push_back(std::make_unique<NodeBulletBody>(world.get()));
	NodeBulletBody* node = nodes.back().get();
	auto* sphere = new CountingSphere(0.5f);
	node->shape = sphere;
	node->cachedPosition = btVector3(0.0f, 10.0f, 0.0f);
	node->buildRigidBody(1.0f, 1, -1);
	EXPECT_EQ(sphere->inertiaCalls, 1);
	expectVector(node->body->getLocalInertia(), btVector3(0.1f, 0.1f, 0.1f), "sphere inertia 2/5 m r^2");

	const int frames = 30;
	for (int i = 0; i < frames; ++i) {
		frame();
		const btVector3& origin = node->body->getWorldTransform().getOrigin();
		ASSERT_FLOAT_EQ(node->childTransform->translation.y, origin.y()) << "frame " << i;
	}
	// Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
	const double drop = 9.8 * FRAME * FRAME * frames * (frames + 1) / 2.0;
	EXPECT_NEAR(node->childTransform->translation.y, 10.0 - drop, 1e-3);
	EXPECT_FLOAT_EQ(node->childTransform->translation.x, 0.0f);
}

TEST(VelocityClamp, CapsEachAxisBySignAndLeavesMinusOneFree) {
	struct Case {
		const char* name;
		btVector3 velocity;
		btVector3 cap;
		btVector3 expected;
	};
	const Case cases[] = {
		{"beyond the cap, both signs", {-5.0f, 5.0f, -3.0f}, {2.0f, 2.0f, 2.0f}, {-2.0f, 2.0f, -2.0f}},
		{"zero stays zero", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 0.0f}},
		{"at or below the cap", {2.0f, -1.5f, 1.0f}, {2.0f, 2.0f, 2.0f}, {2.0f, -1.5f, 1.0f}},
		{"-1 is no cap", {-500.0f, 500.0f, 7.0f}, {-1.0f, -1.0f, -1.0f}, {-500.0f, 500.0f, 7.0f}},
		{"one axis capped", {9.0f, -9.0f, 9.0f}, {-1.0f, 4.0f, -1.0f}, {9.0f, -4.0f, 9.0f}},
		// The documented rule for other negative caps: the first axis compares against the absolute
		// value, the others against the cap itself, and the result is sign x cap.
		{"negative cap, first axis", {-5.0f, 0.0f, 0.0f}, {-3.0f, -1.0f, -1.0f}, {3.0f, 0.0f, 0.0f}},
		{"negative cap, second axis", {0.0f, 1.0f, 0.0f}, {-1.0f, -3.0f, -1.0f}, {0.0f, -3.0f, 0.0f}},
	};
	for (const Case& c : cases) {
		expectVector(clampVelocity(c.velocity, c.cap), c.expected, c.name);
	}
}

TEST_F(PhysicsTest, SyncWritesTheCappedVelocityBackToTheBody) {
	NodeBulletBody* node = sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
	node->maxVelocity = btVector3(-1.0f, 2.0f, -1.0f);
	node->body->setLinearVelocity(btVector3(7.0f, -5.0f, 0.0f));
	const int revision = node->body->getUpdateRevisionInternal();
	node->syncFromPhysics();
	expectVector(node->body->getLinearVelocity(), btVector3(7.0f, -2.0f, 0.0f), "capped");
	EXPECT_GT(node->body->getUpdateRevisionInternal(), revision);

	// And through the update, as a falling body reaches the cap.
	node->maxVelocity = btVector3(-1.0f, 0.5f, -1.0f);
	node->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
	for (int i = 0; i < 20; ++i) {
		frame();
	}
	EXPECT_NEAR(node->body->getLinearVelocity().y(), -0.5f, NEAR);
}

TEST_F(PhysicsTest, RelativeOrientationComesAfterThePresentOne) {
	NodeBulletBody* node = sphereBody(0.0f, btVector3(0.0f, 0.0f, 0.0f));
	const btVector3 xAxis(1.0f, 0.0f, 0.0f);

	node->rotateBodyAxisAngle(90.0f, 0.0f, 0.0f, 1.0f, false);
	expectVector(node->body->getWorldTransform().getBasis() * xAxis, btVector3(0.0f, 1.0f, 0.0f), "z quarter turn");

	// Applied after: x goes to y under the first turn, then y to z under the second.
	node->rotateBodyAxisAngle(90.0f, 1.0f, 0.0f, 0.0f, true);
	expectVector(node->body->getWorldTransform().getBasis() * xAxis, btVector3(0.0f, 0.0f, 1.0f), "x after z");

	frame();
	const glm::vec3 turned = node->childTransform->orientation * glm::vec3(1.0f, 0.0f, 0.0f);
	expectVector(turned, glm::vec3(0.0f, 0.0f, 1.0f), "the Transform takes the rotation");

	node->setBodyOrientation(0.0f, 0.0f, 0.0f, 1.0f, true);
	expectVector(node->body->getWorldTransform().getBasis() * xAxis, btVector3(0.0f, 0.0f, 1.0f),
		"identity relative");

	// The axis is used as given: (0, 0, 2 sin 45deg, cos 45deg) is written into the basis, which
	// takes the rotation of the normalised quaternion, a turn of 2 acos(1 / sqrt 5) = 126.87deg.
	node->rotateBodyAxisAngle(90.0f, 0.0f, 0.0f, 2.0f, false);
	expectVector(node->body->getWorldTransform().getBasis() * xAxis, btVector3(-0.6f, 0.8f, 0.0f), "long axis");
}

TEST_F(PhysicsTest, ForcesAndImpulsesOnAKnownMassGiveTheExpectedVelocities) {
	world->dynamicsWorld->setGravity(btVector3(0.0f, 0.0f, 0.0f));
	// Mass 2, radius 0.5: inertia 2/5 m r^2 = 0.2 on every axis.
	const glm::vec3 side(0.5f, 0.0f, 0.0f);
	struct Case {
		const char* name;
		std::function<void(NodeBulletBody*)> push;
		bool stepped;
		btVector3 linear;
		btVector3 angular;
	};
	const float dt = 1.0f / 60.0f;
	const Case cases[] = {
		{"impulse at centre", [](NodeBulletBody* n) { n->applyImpulseAtCenter({4.0f, 0.0f, 0.0f}); }, false,
			{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
		{"impulse at a point", [&](NodeBulletBody* n) { n->applyImpulseAt({0.0f, 0.0f, 4.0f}, side); }, false,
			{0.0f, 0.0f, 2.0f}, {0.0f, -10.0f, 0.0f}},
		{"force at centre", [](NodeBulletBody* n) { n->applyForceAtCenter({6.0f, 0.0f, 0.0f}); }, true,
			{3.0f * dt, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
		{"force at a point", [&](NodeBulletBody* n) { n->applyForceAt({0.0f, 0.0f, 6.0f}, side); }, true,
			{0.0f, 0.0f, 3.0f * dt}, {0.0f, -15.0f * dt, 0.0f}},
	};
	for (const Case& c : cases) {
		NodeBulletBody* node = sphereBody(2.0f, btVector3(0.0f, 0.0f, 0.0f));
		c.push(node);
		if (c.stepped) {
			world->update(&step);
		}
		expectVector(node->body->getLinearVelocity(), c.linear, std::string(c.name) + ": linear");
		expectVector(node->body->getAngularVelocity(), c.angular, std::string(c.name) + ": angular");
		nodes.clear();
	}
}

TEST_F(PhysicsTest, ForceOrImpulseWakesASleepingBody) {
	const std::function<void(NodeBulletBody*)> pushes[] = {
		[](NodeBulletBody* n) { n->applyForceAt({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}); },
		[](NodeBulletBody* n) { n->applyForceAtCenter({1.0f, 0.0f, 0.0f}); },
		[](NodeBulletBody* n) { n->applyImpulseAt({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}); },
		[](NodeBulletBody* n) { n->applyImpulseAtCenter({1.0f, 0.0f, 0.0f}); },
	};
	int index = 0;
	for (const auto& push : pushes) {
		NodeBulletBody* node = sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
		node->update(&step);
		node->body->setActivationState(ISLAND_SLEEPING);
		push(node);
		EXPECT_EQ(node->body->getActivationState(), ACTIVE_TAG) << "push " << index;
		// Awake, it is copied again without a pending move.
		node->body->getWorldTransform().setOrigin(btVector3(0.0f, 6.0f, 0.0f));
		node->update(&step);
		EXPECT_FLOAT_EQ(node->childTransform->translation.y, 6.0f) << "push " << index;
		nodes.clear();
		++index;
	}
}

TEST_F(PhysicsTest, RayThroughAFlatQuadHullHitsInsideAndMissesOutside) {
	NodeBulletBody* node = quadBody(btVector3(10.0f, 20.0f, 0.0f));
	ASSERT_EQ(node->shape->getShapeType(), CONVEX_HULL_SHAPE_PROXYTYPE);
	EXPECT_EQ(static_cast<btConvexHullShape*>(node->shape)->getNumPoints(), 4);

	struct Case {
		float x, y;
		bool hit;
	};
	const Case cases[] = {
		{10.5f, 20.5f, true}, {10.1f, 20.9f, true}, {10.9f, 20.1f, true},
		{9.5f, 20.5f, false}, {11.5f, 20.5f, false}, {10.5f, 19.5f, false}, {10.5f, 21.5f, false},
	};
	for (const Case& c : cases) {
		const btVector3 from(c.x, c.y, 5.0f);
		const btVector3 to(c.x, c.y, -5.0f);
		btCollisionWorld::AllHitsRayResultCallback result(from, to);
		btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
			btTransform(btQuaternion::getIdentity(), to), node->body, node->shape,
			node->body->getWorldTransform(), result);
		EXPECT_EQ(result.hasHit(), c.hit) << "(" << c.x << ", " << c.y << ")";
		if (result.hasHit()) {
			ASSERT_EQ(result.m_collisionObjects.size(), 1);
			EXPECT_EQ(result.m_collisionObjects[0]->getUserPointer(), node);
			// The hull's collision margin puts the surface a hair above the quad.
			EXPECT_NEAR(result.m_hitPointWorld[0].z(), 0.0f, 0.05f);
		}
	}
}

TEST_F(PhysicsTest, HullSwappedOnABodyInTheWorldIsWhatRaysHitAfterwards) {
	NodeBulletBody* node = quadBody(btVector3(0.0f, 0.0f, 0.0f));
	node->update(&step);
	const short group = node->body->getBroadphaseHandle()->m_collisionFilterGroup;
	const short mask = node->body->getBroadphaseHandle()->m_collisionFilterMask;

	// Callers do not delete the old shape: the swap does, once the body is out of the world.
	node->buildHullCollider(unitQuad(2.0f, 2.0f));
	ASSERT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 1);
	EXPECT_EQ(node->body->getCollisionShape(), node->shape);
	EXPECT_EQ(node->body->getBroadphaseHandle()->m_collisionFilterGroup, group);
	EXPECT_EQ(node->body->getBroadphaseHandle()->m_collisionFilterMask, mask);
	EXPECT_EQ(node->body->getActivationState(), ISLAND_SLEEPING);

	// Through the whole world, so the broadphase must know the new bounds too.
	EXPECT_TRUE(rayHitsWorld(*world, 2.5f, 2.5f));
	EXPECT_FALSE(rayHitsWorld(*world, 0.5f, 0.5f));
	frame();
	EXPECT_TRUE(rayHitsWorld(*world, 2.5f, 2.5f));
}

// The swap goes through the world the body was added to, whatever `world` says now: a body left in
// its world would keep the broadphase bounds of the freed shape, and another world would be asked
// to remove a body it never had.
TEST_F(PhysicsTest, HullSwapAfterTheNodesWorldChangedStaysInTheBodysWorld) {
	BulletWorld elsewhere(btVector3(0.0f, 0.0f, 0.0f));
	for (BulletWorld* ownerSays : {static_cast<BulletWorld*>(nullptr), &elsewhere}) {
		const std::string what = ownerSays == nullptr ? "world cleared" : "world elsewhere";
		NodeBulletBody* node = quadBody(btVector3(0.0f, 0.0f, 0.0f));
		frame();
		node->world = ownerSays;
		node->buildHullCollider(unitQuad(2.0f, 2.0f));
		ASSERT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 1) << what;
		EXPECT_EQ(elsewhere.dynamicsWorld->getNumCollisionObjects(), 0) << what;
		EXPECT_TRUE(rayHitsWorld(*world, 2.5f, 2.5f)) << what;
		EXPECT_FALSE(rayHitsWorld(*world, 0.5f, 0.5f)) << what;
		frame();
		nodes.clear();
		EXPECT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 0) << what;
	}
}

TEST_F(PhysicsTest, BuildingTheBodyAgainReplacesTheOldOne) {
	NodeBulletBody* node = sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
	node->buildRigidBody(1.0f, 1, -1);
	ASSERT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 1);
	EXPECT_EQ(world->dynamicsWorld->getCollisionObjectArray()[0], node->body);
}

TEST_F(PhysicsTest, NodeDeletedBeforeTheWorldLeavesIt) {
	sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
	NodeBulletBody* second = quadBody(btVector3(0.0f, 5.0f, 0.0f));
	ASSERT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 2);
	nodes.erase(nodes.begin());
	ASSERT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 1);
	EXPECT_EQ(world->dynamicsWorld->getCollisionObjectArray()[0], second->body);
	frame();
	world.reset();
}

TEST_F(PhysicsTest, WorldDeletedBeforeItsNodesLetsThemGoCleanly) {
	NodeBulletBody* dynamic = sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
	NodeBulletBody* still = quadBody(btVector3(0.0f, 5.0f, 0.0f));
	frame();
	world.reset();
	for (NodeBulletBody* node : {dynamic, still}) {
		EXPECT_EQ(node->body, nullptr);
		EXPECT_EQ(node->world, nullptr);
		// The shapes belong to the nodes and are still whole.
		ASSERT_NE(node->shape, nullptr);
		EXPECT_GE(node->shape->getShapeType(), 0);
	}
	// Under the sanitizer run a second removal or deletion would show here.
	nodes.clear();
}

TEST_F(PhysicsTest, OwnerThatClearsTheNodesWorldFirstMayDeleteEitherFirst) {
	// The UI layer's way: it clears each node's world, then deletes the world and the nodes. When
	// the world goes first its teardown deletes the bodies and the nodes delete only their shapes;
	// when the nodes go first they take their bodies out of the world.
	for (bool worldFirst : {true, false}) {
		world = std::make_unique<BulletWorld>(btVector3(0.0f, -9.8f, 0.0f));
		NodeBulletBody* dynamic = sphereBody(1.0f, btVector3(0.0f, 0.0f, 0.0f));
		NodeBulletBody* still = quadBody(btVector3(0.0f, 5.0f, 0.0f));
		frame();
		dynamic->world = nullptr;
		still->world = nullptr;
		if (worldFirst) {
			world.reset();
			EXPECT_EQ(dynamic->body, nullptr);
			nodes.clear();
		} else {
			nodes.clear();
			EXPECT_EQ(world->dynamicsWorld->getNumCollisionObjects(), 0) << "the nodes took their bodies out";
			// Cleared but not torn down yet, the world is still stepped and ray-tested: a body left
			// behind would hold its node's freed shape, and the sanitizer run would report the read.
			frame();
			EXPECT_FALSE(rayHitsWorld(*world, 0.5f, 5.5f)) << "the quad's body is gone";
			world.reset();
		}
	}
}

} // namespace
