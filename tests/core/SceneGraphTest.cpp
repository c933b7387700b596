/*
 * Tests the scene graph: Transform matrices and their cached cumulative forms, adding, moving and
 * removing children, ancestry checks that refuse cycles (including through an Entity's child
 * Transform), ownership on destruction, update and render passes, lookAt, and MatrixStack push and
 * pop. Probe records the model matrix it is drawn with and counts calls, so a test can see what
 * reached a leaf. Roots are stack objects, and nodes added with new are deleted with their tree,
 * so a test deletes only nodes it has removed. throwOnError is global and is turned off again
 * after each use.
 */
#include "core/Entity.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/NodeResource.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "LogCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Records the model matrix it is rendered with and the updates it receives.
class Probe : public virtual NodeChild, public virtual NodeRenderable, public virtual NodeUpdatable {
public:
	// deletions may be null; when it is given, the destructor counts into it, so a test can check
	// which children the tree deleted.
	explicit Probe(int* deletions = nullptr) : deletions(deletions) {}
	~Probe() override {
		if (deletions != nullptr) {
			++*deletions;
		}
	}
	// Copying stack->model records the cumulative matrix the parents applied when this leaf was
	// drawn.
	void render(MatrixStack* stack, RenderOptions*) override { seenModel = stack->model; ++renders; }
	void update(Step*) override { ++updates; }
	glm::mat4 seenModel{0.0f};
	int renders = 0;
	int updates = 0;
	int* deletions;
};

// An auto-released resource that can sit in the tree; virtual bases give it the single NodeChild
// that a Transform's list holds.
class SharedResource : public virtual NodeResource, public virtual NodeChild {
public:
	SharedResource() : NodeResource(true) {}
};

// Compares element by element within 1e-5 and names the column and row on failure, for matrices
// built from rotations or products.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
	for (int c = 0; c < 4; ++c) {
		for (int r = 0; r < 4; ++r) {
			EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
		}
	}
}

} // namespace

TEST(Transform, NewTransformAppliesNoMatrix) {
	Transform root;
	Probe* probe = new Probe();
	root.addChild(probe, false);
	MatrixStack stack;
	stack.model = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
	RenderOptions options;
	root.render(&stack, &options);
	// A fresh Transform leaves the incoming model unchanged, and saved is empty afterwards, so
	// every push made during render was popped.
	EXPECT_EQ(probe->seenModel, stack.model);
	EXPECT_TRUE(stack.saved.empty());
}

TEST(Transform, ModelIsTranslationRotationScale) {
	Transform t;
	t.translate(1, 2, 3, false);
	t.scale(2, 2, 2, true);
	// A uniform scale of 2 gives a diagonal of 2, and the last column is replaced by the
	// translation with w = 1.
	glm::mat4 expected(2.0f);
	expected[3] = glm::vec4(1, 2, 3, 1);
	EXPECT_EQ(t.getModelMatrix(), expected);

	// T * R * S: a point on +x, scaled, turned a quarter about +y, then moved.
	glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
	t.setOrientation(quarter);
	t.scale(3, 1, 1, false);
	// Worked: (1,0,0) scaled by 3 gives (3,0,0), a quarter turn about +y gives (0,0,-3), and the
	// move by (1,2,3) gives (1,2,0).
	glm::vec4 p = t.getModelMatrix() * glm::vec4(1, 0, 0, 1);
	EXPECT_NEAR(p.x, 1.0f, 1e-5f);
	EXPECT_NEAR(p.y, 2.0f, 1e-5f);
	EXPECT_NEAR(p.z, 3.0f - 3.0f, 1e-5f);
}

TEST(Transform, CumulativeMatricesFollowMovesAndReparenting) {
	Transform root;
	Transform* child = new Transform();
	root.addChild(child, false);
	child->translate(0, 1, 0, false);
	expectMatrixNear(child->getCumulativeModelMatrix(), glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));

	// Moving the root after the child's matrix was computed must reach the child.
	root.getCumulativeModelMatrix();
	root.translate(10, 0, 0, false);
	expectMatrixNear(child->getCumulativeModelMatrix(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 0)));
	// With true this translate adds to the earlier one, so the root sits at (10,0,5) and the child
	// at (10,1,5).
	root.translate(0, 0, 5, true);
	expectMatrixNear(child->getCumulativeModelMatrix(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 5)));

	// A subtree whose matrices were queried before it is attached picks up its new parent.
	Transform* subtree = new Transform();
	Transform* leaf = new Transform();
	subtree->addChild(leaf, false);
	leaf->translate(0, 0, 1, false);
	// Both caches are filled before the attach, so the attach must refresh them: root (10,0,5),
	// child (0,1,0) and leaf (0,0,1) add up to (10,1,6).
	subtree->getCumulativeModelMatrix();
	leaf->getCumulativeModelMatrix();
	child->addChild(subtree, false);
	expectMatrixNear(leaf->getCumulativeModelMatrix(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 6)));
}

TEST(Transform, AddChildAtIndexCases) {
	struct Case {
		int index;
		std::vector<int> expectedOrder;  // positions of the original three, -1 for the new one
	};
	// A non-negative index inserts before that slot, and 3 appends; a negative index counts back
	// from the size, so with three children -1 inserts at slot 2 and -3 at slot 0.
	const Case cases[] = {
		{0, {-1, 0, 1, 2}},
		{1, {0, -1, 1, 2}},
		{3, {0, 1, 2, -1}},
		{-1, {0, 1, -1, 2}},
		{-3, {-1, 0, 1, 2}},
	};
	for (const Case& c : cases) {
		Transform root;
		NodeChild* originals[3];
		for (auto& o : originals) {
			o = new Probe();
			root.addChild(o, false);
		}
		Probe* added = new Probe();
		// Without a new Transform the call returns null, and the inserted node has exactly one
		// parent.
		EXPECT_EQ(root.addChildAtIndex(added, c.index, false), nullptr);
		ASSERT_EQ(root.children.size(), 4u) << "index " << c.index;
		for (size_t i = 0; i < 4; ++i) {
			NodeChild* expected = c.expectedOrder[i] < 0 ? added : originals[c.expectedOrder[i]];
			EXPECT_EQ(root.children[i], expected) << "index " << c.index << " slot " << i;
		}
		EXPECT_EQ(added->parents.size(), 1u);
	}

	// Under a new Transform, the wrapper is inserted and returned.
	Transform root;
	root.addChild(new Probe(), false);
	root.addChild(new Probe(), false);
	Probe* wrapped = new Probe();
	// With true the node is wrapped in a new Transform, which takes slot 1 and is returned; the
	// wrapper's parent is root.
	Transform* wrapper = root.addChildAtIndex(wrapped, 1, true);
	ASSERT_NE(wrapper, nullptr);
	EXPECT_EQ(root.children[1], wrapper);
	EXPECT_TRUE(wrapper->hasChild(wrapped));
	EXPECT_EQ(wrapped->parents[0], wrapper);
	EXPECT_EQ(wrapper->parents[0], &root);

	// Re-adding a listed child moves it instead of listing it twice.
	Transform list;
	Probe* a = new Probe();
	Probe* b = new Probe();
	list.addChild(a, false);
	list.addChild(b, false);
	// Adding a child that is already listed moves it to the end, and its parent list still has one
	// entry.
	list.addChild(a, false);
	ASSERT_EQ(list.children.size(), 2u);
	EXPECT_EQ(list.children[0], b);
	EXPECT_EQ(list.children[1], a);
	EXPECT_EQ(a->parents.size(), 1u);
}

TEST(Transform, RemoveChildCases) {
	Transform root;
	Probe* a = new Probe();
	Probe* b = new Probe();
	Probe* c = new Probe();
	root.addChild(a, false);
	root.addChild(b, false);
	root.addChild(c, false);
	Probe stranger;
	// A node that is not listed gives -1 and leaves the list alone; a listed one gives its old
	// index and loses its parent link, but removeChild does not delete it.
	EXPECT_EQ(root.removeChild(&stranger), -1);
	EXPECT_EQ(root.children.size(), 3u);

	EXPECT_EQ(root.removeChild(b), 1);
	EXPECT_TRUE(b->parents.empty());
	delete b;

	// After b is removed, c sits at slot 1; removeChildAtIndex clears its parent link the same
	// way, and the test deletes it.
	root.removeChildAtIndex(1);
	ASSERT_EQ(root.children.size(), 1u);
	EXPECT_EQ(root.children[0], a);
	EXPECT_EQ(a->parents[0], &root);
	EXPECT_TRUE(c->parents.empty());
	delete c;
}

TEST(Transform, HasDescendantDoesNotLookInsideEntities) {
	Transform root;
	Transform* branch = new Transform();
	root.addChild(branch, false);
	Probe* deep = new Probe();
	branch->addChild(deep, false);
	// hasDescendant searches below the direct children, while hasChild looks only at the direct
	// list; null is never found.
	EXPECT_TRUE(root.hasDescendant(deep));
	EXPECT_FALSE(root.hasChild(deep));
	EXPECT_FALSE(root.hasDescendant(nullptr));

	Entity* entity = new Entity();
	root.addChild(entity, false);
	Probe* inside = new Probe();
	entity->childTransform->addChild(inside, false);
	// A node under an Entity's child Transform is not found from the root.
	EXPECT_FALSE(root.hasDescendant(inside));
}

TEST(Transform, ErrorTexts) {
	LogCapture log;
	Transform root;
	Transform* child = new Transform();
	root.addChild(child, false);
	// Parenting root under its own child is refused with an error log and a null result.
	EXPECT_EQ(child->addChild(&root, false), nullptr);
	EXPECT_TRUE(log.has(LogLevel::Error, "Cannot parent a node to one of it's ancestors"));
	EXPECT_TRUE(root.parents.empty()) << "a refused parenting must not make a cycle";

	Transform other;
	Transform orphan;
	// A Transform keeps one parent, and a second attachParent logs an error; the test clears the
	// list itself before these stack objects are destroyed.
	orphan.attachParent(&root);
	orphan.attachParent(&other);
	EXPECT_TRUE(log.has(LogLevel::Error, "Transform should never have more than one parent"));
	orphan.parents.clear();

	// With throwOnError set, the same refusal throws FernException; it is reset so later tests log
	// instead of throwing.
	throwOnError = true;
	EXPECT_THROW(child->addChild(&root, false), FernException);
	throwOnError = false;
}

// An Entity's children live under its child Transform: an Entity that holds the new parent
// anywhere in there is one of its ancestors too. Every refusal is checked before the tree is
// walked, since a cycle would make update and render recurse without end.
TEST(Transform, EntityHoldingTheParentIsRefusedLikeAnAncestor) {
	struct Case {
		const char* name;
		// Entities between the root and the would-be parent (that Entity's own child Transform at 0).
		int entities;
		bool underNewTransform;
	};
	const Case cases[] = {
		{"the Entity's own child Transform", 0, false},
		{"a Transform inside the Entity", 1, false},
		{"a Transform inside the Entity, wrapped", 1, true},
		{"a Transform inside an Entity inside the Entity", 2, false},
		{"a Transform inside an Entity inside the Entity, wrapped", 2, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		LogCapture log;
		Transform root;
		Entity* entity = new Entity();
		root.addChild(entity, false);
		Transform* parent = entity->childTransform;
		// Every level but the last nests a new Entity and puts the Transform in that Entity's
		// child Transform, while the last level puts it directly under the current parent; with
		// entities 0, parent stays the Entity's own child Transform.
		for (int level = 1; level <= c.entities; ++level) {
			Transform* inside = new Transform();
			if (level < c.entities) {
				Entity* nested = new Entity();
				parent->addChild(nested, false);
				nested->childTransform->addChild(inside, false);
			} else {
				parent->addChild(inside, false);
			}
			parent = inside;
		}
		Probe* probe = new Probe();
		parent->addChild(probe, false);

		// Both addChild and addChildAtIndex refuse with exactly one error, with or without a
		// wrapping Transform, leaving the probe as parent's only child and root as the Entity's
		// only parent.
		ASSERT_EQ(parent->addChild(entity, c.underNewTransform), nullptr);
		ASSERT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{"Cannot parent a node to one of it's ancestors"}));
		ASSERT_EQ(parent->children, (std::vector<NodeChild*>{probe})) << "a refused parenting must not make a cycle";
		ASSERT_EQ(entity->parents, (std::vector<Transform*>{&root}));
		ASSERT_EQ(parent->addChildAtIndex(entity, 0, c.underNewTransform), nullptr);
		ASSERT_EQ(parent->children, (std::vector<NodeChild*>{probe}));
		throwOnError = true;
		EXPECT_THROW(parent->addChild(entity, c.underNewTransform), FernException);
		throwOnError = false;
		ASSERT_EQ(parent->children, (std::vector<NodeChild*>{probe}));

		// A full update and render pass that reaches the probe exactly once shows that no cycle
		// was made.
		Step step;
		root.update(&step);
		MatrixStack stack;
		RenderOptions options;
		root.render(&stack, &options);
		EXPECT_EQ(probe->updates, 1);
		EXPECT_EQ(probe->renders, 1);
	}
}

TEST(Transform, DestructorDeletesChildrenAndReleasesResources) {
	int deletions = 0;
	SharedResource* shared = new SharedResource();
	// With a count of 2, the tree's release on destruction brings it to 1, so the resource
	// outlives the root and the test releases the last reference itself.
	shared->referenceCount = 2;  // held by the tree and by someone else
	{
		Transform root;
		root.addChild(new Probe(&deletions), false);
		Transform* nested = new Transform();
		nested->addChild(new Probe(&deletions), false);
		root.addChild(nested, false);
		root.addChild(shared, false);
	}
	// Both Probes are deleted, the one directly under root and the one under the nested Transform,
	// so the destructor reaches the whole subtree.
	EXPECT_EQ(deletions, 2);
	EXPECT_EQ(shared->referenceCount, 1);
	// The shared resource must not point back at the destroyed Transform.
	EXPECT_TRUE(shared->parents.empty());
	NodeResource::release(shared);
}

TEST(Transform, UpdateReachesChildrenAddedDuringThePass) {
	class Spawner : public Probe {
	public:
		explicit Spawner(Transform* owner) : owner(owner) {}
		// The first update adds a child to the owner while the owner is iterating its children,
		// and the spawned probe is still updated once in that same pass.
		void update(Step* step) override {
			Probe::update(step);
			if (spawned == nullptr) {
				spawned = new Probe();
				owner->addChild(spawned, false);
			}
		}
		Transform* owner;
		Probe* spawned = nullptr;
	};
	Transform root;
	Spawner* spawner = new Spawner(&root);
	root.addChild(spawner, false);
	root.update(nullptr);
	ASSERT_NE(spawner->spawned, nullptr);
	EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST(Transform, LookAtTurnsTowardTheViewer) {
	Transform root;
	Transform* target = new Transform();
	root.addChild(target, false);
	target->translate(0, 0, -5, false);

	// Factor 1 turns fully toward the viewer; the viewer lies straight along -z, so the rotation
	// is the identity and |w| is 1 whatever the quaternion's sign.
	target->lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), 1.0f);
	// Viewer at the origin looking down -z: the view rotation is the identity.
	glm::quat q = target->orientation;
	EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);

	Transform side;
	side.translate(5, 0, 0, false);
	side.lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), 1.0f);
	// The viewer looks along +x: its view's forward (-z of the view basis) rotated by the
	// orientation must point at the target.
	glm::vec3 forward = glm::rotate(side.orientation, glm::vec3(0, 0, -1));
	EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
	EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
	EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
	EXPECT_FALSE(side.isIdentity);

	// Factor 0 keeps the orientation.
	Transform still;
	still.translate(5, 0, 0, false);
	// With factor 0 the orientation stays at its starting identity.
	still.lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), 0.0f);
	EXPECT_NEAR(still.orientation.w, 1.0f, 1e-6f);
}

TEST(Entity, ChildTransformSharesTheEntitysParent) {
	Transform root;
	root.translate(1, 0, 0, false);
	Entity* entity = new Entity();
	root.addChild(entity, false);
	// Adding the Entity also gives its child Transform the same parent, so the probe is drawn with
	// the root's translation (1,0,0).
	ASSERT_EQ(entity->childTransform->parents.size(), 1u);
	EXPECT_EQ(entity->childTransform->parents[0], &root);
	Probe* probe = new Probe();
	entity->childTransform->addChild(probe, false);

	MatrixStack stack;
	RenderOptions options;
	root.render(&stack, &options);
	EXPECT_EQ(probe->renders, 1);
	EXPECT_EQ(probe->seenModel[3], glm::vec4(1, 0, 0, 1));

	// A hidden Entity skips its subtree in render, so renders stays 1.
	entity->setVisible(false);
	root.render(&stack, &options);
	EXPECT_EQ(probe->renders, 1);

	// With updateEnabled false, updates do not reach the probe; turning it back on lets the next
	// pass reach it.
	entity->updateEnabled = false;
	root.update(nullptr);
	EXPECT_EQ(probe->updates, 0);
	entity->updateEnabled = true;
	root.update(nullptr);
	EXPECT_EQ(probe->updates, 1);

	// Removing the Entity clears both parent lists, after which the test owns it and deletes it.
	root.removeChild(entity);
	EXPECT_TRUE(entity->parents.empty());
	EXPECT_TRUE(entity->childTransform->parents.empty());
	delete entity;
}

TEST(MatrixStack, MvpAndPopWithoutPush) {
	MatrixStack stack;
	stack.projection = glm::perspective(1.0f, 1.0f, 0.1f, 10.0f);
	stack.view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
	// Both dirty flags are set because projection and view were written directly, so getMVP
	// recomputes the product.
	stack.vpDirty = stack.mvpDirty = true;
	stack.pushMatrix();
	glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
	stack.applyMatrix(m);
	// getMVP is projection * view * model, and the pop restores the identity model.
	expectMatrixNear(stack.getMVP(), stack.projection * stack.view * m);
	stack.popMatrix();
	expectMatrixNear(stack.getMVP(), stack.projection * stack.view);

	stack.applyMatrix(m);
	// popMatrix with nothing pushed throws std::logic_error, and the model ends as the identity.
	EXPECT_THROW(stack.popMatrix(), std::logic_error);
	EXPECT_EQ(stack.model, glm::mat4(1.0f));
}
