// The box model on real nodes: ratios that refer up the tree, box sizing, square sizes, the
// tree operations and dirty flags, and a coloured box read back from the window.

#include "UITestSupport.h"

#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/Plane.h"
#include "render/TriMesh.h"

#include <string>
#include <vector>

using namespace uitest;

namespace {

class NodeUITest : public UITest {
protected:
	// A node without mouse input in the layer's world; owned by the test unless added to a tree.
	NodeUI* node() { return new NodeUI(layer->world, false); }
};

} // namespace

TEST_F(NodeUITest, RatioEdgesReferToTheNearestNonAutomaticAncestor) {
	// grandparent (300 x 200 pixels) > parent (automatic) > child
	NodeUI* grandparent = node();
	grandparent->boxSizing = 0;
	grandparent->setPixelWidth(300);
	grandparent->setPixelHeight(200);
	NodeUI* parent = node();
	parent->setAutoWidth();
	parent->setPixelHeight(40);
	grandparent->addChild(parent, false);
	NodeUI* child = node();
	parent->addChild(child, false);

	child->setMarginLeft(0.5f);      // parent's width is automatic: the grandparent's 300
	child->setMarginBottom(0.5f);    // parent's height is 40 pixels
	child->setPaddingRight(0.1f);
	child->setPaddingTop(1.00001f);  // still a ratio
	child->setPaddingLeft(1.0001f);  // pixels
	child->setPaddingBottom(-3.0f);  // automatic, value left at 0
	EXPECT_EQ(child->marginLeft.reference, &grandparent->width);
	EXPECT_EQ(child->marginBottom.reference, &parent->height);
	child->resolveHorizontal();
	child->resolveVertical();
	EXPECT_FLOAT_EQ(child->marginLeft.getValue(), 150.0f);
	EXPECT_FLOAT_EQ(child->paddingRight.getValue(), 30.0f);
	EXPECT_FLOAT_EQ(child->marginBottom.getValue(), 20.0f);
	EXPECT_FLOAT_EQ(child->paddingTop.getValue(), 40.0004f);
	EXPECT_FLOAT_EQ(child->paddingLeft.getValue(), 1.0001f);
	EXPECT_EQ(child->paddingBottom.type, UIUnit::AUTO);
	EXPECT_FLOAT_EQ(child->paddingBottom.getValue(), 0.0f);

	// When every ancestor is automatic, the topmost one is the reference.
	grandparent->setAutoWidth();
	child->setMarginLeft(0.25f);
	EXPECT_EQ(child->marginLeft.reference, &grandparent->width);
	delete grandparent;
}

TEST_F(NodeUITest, BoxSizingAndSquareSizes) {
	struct Case {
		int32_t boxSizing;
		float expectedWidth;
		float expectedOuter;
	};
	// setPixelWidth(100) with paddings 5 + 5 and margins 10 + 0.
	const Case cases[] = {{1, 80.0f, 100.0f}, {0, 100.0f, 120.0f}};
	for (const Case& c : cases) {
		NodeUI* n = node();
		n->boxSizing = c.boxSizing;
		n->setPadding(5.0f, 5.0f, 0.0f, 0.0f);
		n->setMarginLeft(10.0f);
		n->setPixelWidth(100.0f);
		EXPECT_FLOAT_EQ(n->getWidth(), c.expectedWidth) << "box sizing " << c.boxSizing;
		EXPECT_FLOAT_EQ(n->getOuterWidth(true, true), c.expectedOuter) << "box sizing " << c.boxSizing;
		EXPECT_FLOAT_EQ(n->getOuterWidth(true, false), c.expectedWidth + 10.0f);
		delete n;
	}

	NodeUI* square = node();
	square->setPixelHeight(50.0f);
	square->setSquareWidth(1.0f);
	EXPECT_FLOAT_EQ(square->getWidth(), 50.0f);
	square->setPixelWidth(30.0f);
	square->setSquareHeight(0.5f);
	EXPECT_FLOAT_EQ(square->getHeight(), 15.0f);
	delete square;
}

TEST_F(NodeUITest, RationalSizesResolveDownTheTree) {
	NodeUI* outer = node();
	outer->setPixelWidth(200.0f);
	outer->setPixelHeight(100.0f);
	NodeUI* inner = node();
	inner->setRationalWidth(0.5f, outer);
	inner->setRationalHeight(0.25f, outer);
	outer->addChild(inner, false);
	EXPECT_FLOAT_EQ(inner->getWidth(), 100.0f);
	EXPECT_FLOAT_EQ(inner->getHeight(), 25.0f);
	// A pixel setter resolves the descendants.
	outer->setPixelWidth(40.0f);
	EXPECT_FLOAT_EQ(inner->getWidth(), 20.0f);
	// Automatic: the widest child's outer width, 0 without children.
	NodeUI* empty = node();
	EXPECT_FLOAT_EQ(empty->getContentsWidth(), 0.0f);
	outer->setAutoWidth();
	EXPECT_FLOAT_EQ(outer->getContentsHeight(), 25.0f);
	delete empty;
	delete outer;
}

TEST_F(NodeUITest, ApplyToTreeVisitsChildrenBeforeParents) {
	NodeUI* root = node();
	NodeUI* a = node();
	NodeUI* a1 = node();
	NodeUI* b = node();
	root->addChild(a, false);
	a->addChild(a1, false);
	root->addChild(b, false);
	root->name = "root";
	a->name = "a";
	a1->name = "a1";
	b->name = "b";
	std::vector<std::string> visited;
	root->applyToTree([&](NodeUI* n) { visited.push_back(n->name); }, true);
	EXPECT_EQ(visited, (std::vector<std::string>{"a1", "a", "b", "root"}));
	visited.clear();
	root->applyToTree([&](NodeUI* n) { visited.push_back(n->name); }, false);
	EXPECT_EQ(visited, (std::vector<std::string>{"a1", "a", "b"}));
	delete root;
}

TEST_F(NodeUITest, RemoveChild) {
	NodeUI* root = node();
	NodeUI* a = node();
	NodeUI* b = node();
	root->addChild(a, false);
	root->addChild(b, false);
	NodeUI* stranger = node();
	NodeUI* otherParent = node();
	otherParent->addChild(stranger, false);
	NodeUI* loose = node();

	for (NodeUI* n : {root, a, b}) {
		n->layoutDirty = false;
		n->renderDirty = false;
	}
	EXPECT_EQ(root->removeChild(stranger, true), -1) << "a child of another node";
	EXPECT_EQ(root->removeChild(loose, true), -1) << "a node outside any tree";
	EXPECT_EQ(root->contents->children.size(), 2u);
	EXPECT_FALSE(root->layoutDirty) << "a refused removal changes nothing";
	EXPECT_EQ(stranger->parent, otherParent);

	EXPECT_EQ(root->removeChild(a, true), 0);
	EXPECT_EQ(a->parent, nullptr);
	EXPECT_TRUE(a->parents.empty()) << "the wrapper is gone";
	EXPECT_EQ(root->contents->children.size(), 1u);
	EXPECT_TRUE(root->layoutDirty && root->renderDirty);
	EXPECT_TRUE(b->layoutDirty && b->renderDirty) << "the remaining subtree is marked";
	EXPECT_FALSE(a->layoutDirty) << "the removed child is not";
	delete a;
	delete loose;
	delete otherParent;
	delete root;
}

TEST_F(NodeUITest, VisibilityAndDirtyPropagation) {
	NodeUI* root = node();
	NodeUI* child = node();
	root->addChild(child, false);
	for (NodeUI* n : {root, child}) {
		n->layoutDirty = false;
		n->renderDirty = false;
	}
	EXPECT_FALSE(root->propagateDirty());
	child->setVisible(true);
	EXPECT_FALSE(child->renderDirty) << "the same visibility changes nothing";
	child->setVisible(false);
	EXPECT_TRUE(child->renderDirty);
	child->renderDirty = false;
	child->setVisible(false);
	EXPECT_FALSE(child->renderDirty);

	child->setBackgroundColour(1, 0, 0, 1);
	EXPECT_TRUE(root->propagateDirty());
	EXPECT_TRUE(root->renderDirty) << "a dirty descendant marks its ancestor";
	EXPECT_FALSE(root->layoutDirty);
	delete root;
}

TEST_F(NodeUITest, ColouredBoxCoversExactlyItsBox) {
	// Margins 3 (left), 2 (bottom); paddings 4, 6, 5, 7 (left, right, bottom, top); content 20 x 10.
	NodeUI* box = node();
	box->boxSizing = 0;
	box->setMarginLeft(3.0f);
	box->setMarginBottom(2.0f);
	box->setPadding(4.0f, 6.0f, 5.0f, 7.0f);
	box->setPixelWidth(20.0f);
	box->setPixelHeight(10.0f);
	box->setBackgroundColour(1.0f, 0.0f, 0.0f, 1.0f);
	Transform* wrapper = layer->addChild(box, true);
	wrapper->translate(10.0f, 20.0f, 0.0f, false);
	frame();
	EXPECT_FLOAT_EQ(box->getOuterWidth(true, true), 3 + 4 + 20 + 6);
	EXPECT_FLOAT_EQ(box->getOuterHeight(true, true), 2 + 5 + 10 + 7);

	const std::vector<uint8_t> rgba = drawLayer();
	// The background spans x 13..43 (3 + 4 + 20 + 6 - 3 wide) and y 22..44 in the window.
	int wrong = 0;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			const bool inside = x >= 13 && x < 43 && y >= 22 && y < 44;
			const Pixel expected = inside ? Pixel{255, 0, 0, 255} : Pixel{51, 51, 51, 255};
			const Pixel got = pixelAt(rgba, WIDTH, x, y);
			if (got[0] != expected[0] || got[1] != expected[1] || got[2] != expected[2]) {
				if (++wrong <= 5) {
					ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got[0]) << "," << int(got[1]) << ","
					              << int(got[2]);
				}
			}
		}
	}
	EXPECT_EQ(wrong, 0);
	// The contents' origin is the margin plus the padding.
	EXPECT_EQ(box->paddingTransform->translation, glm::vec3(4, 5, 0));
	EXPECT_EQ(box->marginTransform->translation, glm::vec3(3, 2, 0));
}

TEST_F(NodeUITest, SharedStatics) {
	NodeUI* n = node();
	ASSERT_NE(NodeUI::bgShader, nullptr);
	EXPECT_EQ(NodeUI::bgShader->name, "NodeUI background shader");
	EXPECT_EQ(n->background->shader, NodeUI::bgShader) << "every background draws with the shared shader";
	Plane later(1, 0, 0, 0);
	EXPECT_EQ(later.shader, NodeUI::bgShader) << "planes built after the first node take it too";
	// The layer is mouse-enabled: its collider made the shared collider mesh.
	ASSERT_NE(NodeUI::colliderMesh, nullptr);
	EXPECT_EQ(NodeUI::colliderMesh->name, "NodeUI collider mesh");
	EXPECT_EQ(NodeUI::colliderMesh->vertices.size(), 6u);
	delete n;
}

// Engine teardown gives the shared objects back; a node that outlives it still loads and unloads,
// its background keeping the shader it holds.
TEST_F(NodeUITest, LoadsAfterTheSharedObjectsWereGivenBack) {
	NodeUI* n = node();
	NodeUI::releaseShared();
	ASSERT_EQ(NodeUI::bgShader, nullptr);
	n->load();
	EXPECT_TRUE(n->loaded);
	EXPECT_TRUE(n->background->shader->loaded);
	n->unload();
	EXPECT_FALSE(n->loaded);
	delete n;
}
