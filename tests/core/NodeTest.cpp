/*
 * Tests the node facet bases through Composite, a test-only class that inherits four facets
 * virtually. The tests cover its facet pointers, the NodeResource release rule, the parent list
 * kept by NodeChild, ancestor queries, world position and the tree dump written to std::cout.
 * Stack Transforms act as roots, and children allocated with new are left for the tree to delete.
 * The dump tests build a StreamCapture on std::cout before calling dumpTree, so the output they
 * compare is what that call wrote.
 */
#include "core/Entity.h"
#include "core/Log.h"
#include "core/NodeResource.h"
#include "core/Transform.h"
#include "LogCapture.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

// Virtual inheritance gives each facet one subobject, so every facet pointer checked below refers
// into this same object; the empty overrides make update and render do nothing.
class Composite : public virtual NodeUpdatable, public virtual NodeRenderable,
                  public virtual NodeLoadable, public virtual NodeChild {
public:
	void update(Step*) override {}
	void render(MatrixStack*, RenderOptions*) override {}
};

// Counts its own destruction through an int owned by the caller, so a test can tell whether
// release deleted it; that int must outlive the object.
class CountedResource : public NodeResource {
public:
	explicit CountedResource(bool autoRelease, int* deletions) : NodeResource(autoRelease), deletions(deletions) {}
	~CountedResource() override { ++*deletions; }
	int* deletions;
};

} // namespace

TEST(NodeFacets, CompositeHasMaskAndFacetPointers) {
	Composite node;
	// The mask is compared with a fixed value for this mix of four facets; facets the class does
	// not inherit leave their pointers null.
	EXPECT_EQ(node.facetMask, 0x2Fu);
	EXPECT_EQ(node.asUpdatable, static_cast<NodeUpdatable*>(&node));
	EXPECT_EQ(node.asRenderable, static_cast<NodeRenderable*>(&node));
	EXPECT_EQ(node.asLoadable, static_cast<NodeLoadable*>(&node));
	EXPECT_EQ(node.asChild, static_cast<NodeChild*>(&node));
	EXPECT_EQ(node.asResource, nullptr);
	EXPECT_EQ(node.asUI, nullptr);
	EXPECT_EQ(node.asShadable, nullptr);
	EXPECT_EQ(node.asTransform, nullptr);

	Transform transform;
	EXPECT_EQ(transform.asTransform, &transform);
}

TEST(NodeResource, ReleaseFollowsCountAndAutoRelease) {
	int deletions = 0;
	// Auto-release with one reference: release brings the count to zero and deletes the object, so
	// deletions becomes 1.
	auto* retained = new CountedResource(true, &deletions);
	retained->referenceCount = 1;
	NodeResource::release(retained);
	EXPECT_EQ(deletions, 1);

	auto* neverRetained = new CountedResource(true, &deletions);
	NodeResource::release(neverRetained);  // count 0 -> -1, still deleted
	EXPECT_EQ(deletions, 2);

	// Without auto-release the count keeps falling, even below zero, and nothing is deleted; this
	// stack object adds its own deletion only when the test ends, after the last check.
	CountedResource manual(false, &deletions);
	manual.referenceCount = 1;
	NodeResource::release(&manual);
	EXPECT_EQ(manual.referenceCount, 0);
	NodeResource::release(&manual);
	EXPECT_EQ(manual.referenceCount, -1);
	EXPECT_EQ(deletions, 2);
}

TEST(NodeChild, DetachRemovesOnlyTheLaterEntry) {
	Composite node;
	Transform a, b;
	// Parents are kept in attach order and duplicates are allowed, giving a, b, a; detachParent
	// then removes the later a and leaves a, b.
	node.attachParent(&a);
	node.attachParent(&b);
	node.attachParent(&a);
	node.detachParent(&a);
	ASSERT_EQ(node.parents.size(), 2u);
	EXPECT_EQ(node.parents[0], &a);
	EXPECT_EQ(node.parents[1], &b);
	node.detachParent(&a);
	node.detachParent(&a);  // absent: nothing
	ASSERT_EQ(node.parents.size(), 1u);
	EXPECT_EQ(node.parents[0], &b);
}

TEST(NodeChild, PrimaryParentOfOrphanWarns) {
	LogCapture log;
	Composite node;
	// With no parents, primaryParent returns null and logs the warning checked next.
	EXPECT_EQ(node.primaryParent(), nullptr);
	EXPECT_TRUE(log.has(LogLevel::Warning, "The list of parents was empty - Return nullptr"));
}

TEST(NodeChild, AncestorCountAndDescendantTest) {
	Transform root;
	// Children made with new belong to the tree; the stack root deletes them when it goes out of
	// scope.
	Transform* middle = new Transform();
	root.addChild(middle, false);
	Composite* leaf = new Composite();
	middle->addChild(leaf, false);

	// Only an argument of 0 counts the two Transforms above the leaf here; 5 and -1 both give 0,
	// and middle has one ancestor.
	EXPECT_EQ(leaf->ancestorCount(5), 0);
	EXPECT_EQ(leaf->ancestorCount(-1), 0);
	EXPECT_EQ(leaf->ancestorCount(0), 2);
	EXPECT_EQ(middle->ancestorCount(0), 1);
	EXPECT_TRUE(leaf->isDescendantOf(&root));
	EXPECT_TRUE(leaf->isDescendantOf(middle));
	EXPECT_FALSE(leaf->isDescendantOf(nullptr));
	Transform stranger;
	EXPECT_FALSE(leaf->isDescendantOf(&stranger));
}

TEST(NodeChild, WorldPositionUsesNearestTranslatedAncestor) {
	// Chain of zero translations: the root's translation, (0, 0, 0).
	Transform root;
	Transform* zero = new Transform();
	root.addChild(zero, false);
	Composite* leaf = new Composite();
	zero->addChild(leaf, false);
	// With every translation zero, any argument gives the origin, here both 0 and 3.
	EXPECT_EQ(leaf->computeWorldPosition(0), glm::vec3(0.0f));
	EXPECT_EQ(leaf->computeWorldPosition(3), glm::vec3(0.0f));

	// root(10,0,0) > a(0,0,0) > b(1,2,3) > leaf: b's translation mapped by the cumulative matrix
	// of the parent of b's parent, i.e. root's.
	Transform top;
	top.translate(10, 0, 0, false);
	Transform* a = new Transform();
	top.addChild(a, false);
	Transform* b = new Transform();
	b->translate(1, 2, 3, false);
	a->addChild(b, false);
	Composite* child = new Composite();
	b->addChild(child, false);
	// Worked: b's (1,2,3) mapped by the root's cumulative matrix, a translation by (10,0,0), gives
	// (11,2,3), and the result is also kept in cachedWorldPosition.
	EXPECT_EQ(child->computeWorldPosition(0), glm::vec3(11.0f, 2.0f, 3.0f));
	EXPECT_EQ(child->cachedWorldPosition, glm::vec3(11.0f, 2.0f, 3.0f));
}

TEST(NodeChild, DumpTreeWritesCodePage437Branches) {
	Composite node;
	// open lists level 1, so the prefix for depth 2 as a last child starts with the open-level
	// bytes, a space, then the last-branch bytes.
	std::vector<int> open{1};
	StreamCapture out(std::cout);
	node.dumpTree(2, true, &open);
	std::string line = out.text();
	ASSERT_GE(line.size(), 4u);
	EXPECT_EQ(line.substr(0, 4), std::string("\xB3 \xC0\xC4"));
	std::ostringstream address;
	// The dump prints the type name and the address of the NodeChild subobject, which under
	// virtual inheritance can differ from &node, so the expected address goes through the same
	// cast.
	address << static_cast<const void*>(static_cast<NodeChild*>(&node));
	EXPECT_NE(line.find("(anonymous namespace)::Composite " + address.str() + "\n"), std::string::npos) << line;
	EXPECT_EQ(line.back(), '\n');
}

TEST(NodeChild, DumpTreeOfHierarchyMarksOpenLevels) {
	Transform root;
	Transform* first = new Transform();
	Transform* second = new Transform();
	root.addChild(first, false);
	root.addChild(second, false);
	first->addChild(new Composite(), false);
	std::vector<int> open;
	StreamCapture out(std::cout);
	// The root at depth 0 gets no prefix, first is not last and gets the middle-branch bytes, and
	// second is last; open is empty again after the call.
	root.dumpTree(0, true, &open);
	std::istringstream lines(out.text());
	std::vector<std::string> rows;
	for (std::string row; std::getline(lines, row);) {
		rows.push_back(row);
	}
	ASSERT_EQ(rows.size(), 4u);
	EXPECT_EQ(rows[0].rfind("Transform ", 0), 0u);
	EXPECT_EQ(rows[1].rfind("\xC3\xC4Transform ", 0), 0u);
	// The first child is not last, so level 1 stays open for its own child.
	EXPECT_EQ(rows[2].rfind("\xB3 \xC0\xC4", 0), 0u);
	EXPECT_EQ(rows[3].rfind("\xC0\xC4Transform ", 0), 0u);
	EXPECT_TRUE(open.empty());
}
