// Taking a node out of the tree, and the one parenting that would make a node its own parent.

#include "LogCapture.h"

#include "core/Log.h"
#include "core/Transform.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace {

glm::vec3 translationOf(const glm::mat4& m) {
	return glm::vec3(m[3]);
}

} // namespace

TEST(DetachedTransform, ComputesFromItsNewSituationWithItsSubtree) {
	Transform parent;
	parent.translate(10.0f, 0.0f, 0.0f, false);
	Transform* node = new Transform();
	node->translate(0.0f, 2.0f, 0.0f, false);
	Transform* leaf = new Transform();
	leaf->translate(0.0f, 0.0f, 3.0f, false);
	node->addChild(leaf, false);
	parent.addChild(node, false);
	// Computed under the parent first: the fault was a cached matrix that outlived the parent.
	ASSERT_EQ(translationOf(node->getCumulativeModelMatrix()), glm::vec3(10, 2, 0));
	ASSERT_EQ(translationOf(leaf->getCumulativeModelMatrix()), glm::vec3(10, 2, 3));

	parent.removeChild(node);
	EXPECT_EQ(translationOf(node->getCumulativeModelMatrix()), glm::vec3(0, 2, 0));
	EXPECT_EQ(translationOf(leaf->getCumulativeModelMatrix()), glm::vec3(0, 2, 3));
	EXPECT_EQ(leaf->computeWorldPosition(), glm::vec3(0, 2, 0));

	// Taken out by index and put under another parent: computed from there.
	Transform other;
	other.translate(-5.0f, 0.0f, 0.0f, false);
	other.addChild(node, false);
	ASSERT_EQ(translationOf(leaf->getCumulativeModelMatrix()), glm::vec3(-5, 2, 3));
	other.removeChildAtIndex(0);
	EXPECT_EQ(translationOf(leaf->getCumulativeModelMatrix()), glm::vec3(0, 2, 3));
	delete node;
}

TEST(DetachedTransform, NodeAddedAsItsOwnChildIsRefusedLikeAnAncestor) {
	for (bool underNewTransform : {false, true}) {
		SCOPED_TRACE(underNewTransform ? "under a new transform" : "directly");
		LogCapture log;
		Transform node;
		EXPECT_EQ(node.addChild(&node, underNewTransform), nullptr);
		EXPECT_TRUE(log.has(LogLevel::Error, "Cannot parent a node to one of it's ancestors"));
		EXPECT_TRUE(node.children.empty()) << "a refused parenting must not make a cycle";
		EXPECT_TRUE(node.parents.empty());
		EXPECT_EQ(node.addChildAtIndex(&node, 0, underNewTransform), nullptr);
		EXPECT_TRUE(node.children.empty());
	}
}
