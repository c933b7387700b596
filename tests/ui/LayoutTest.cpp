// Linear layouts on real nodes: placement of the wrappers, automatic sizes from the children,
// and the stack read back from the window.

#include "UITestSupport.h"

#include "core/Transform.h"
#include "ui/HorizontalLinearLayout.h"
#include "ui/VerticalLinearLayout.h"

#include <vector>

using namespace uitest;

namespace {

// Fixture for layouts built in the layer's world; placements are read only after frame() has laid
// out the tree.
class LayoutTest : public UITest {
protected:
	// Builds an opaque box of a fixed pixel size without mouse input; the test owns it until a
	// layout takes it with addChild.
	NodeUI* box(float w, float h, glm::vec3 colour = {1, 1, 1}) {
		NodeUI* n = new NodeUI(layer->world, false);
		n->setPixelWidth(w);
		n->setPixelHeight(h);
		n->setBackgroundColour(colour.r, colour.g, colour.b, 1.0f);
		return n;
	}
	// A layout moves the wrapper transform that addChild puts above the child, not the child
	// itself, so a placement is read from the child's primary parent.
	static glm::vec3 placed(NodeUI* child) { return child->primaryParent()->translation; }
};

} // namespace

// The contents are 10 + 30 = 40 tall, and centring them in 100 leaves (100 - 40) / 2 = 30 below.
// The later child sits lowest at y 30 and the first above it at 30 + 30 = 60. Each is also centred
// across: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
TEST_F(LayoutTest, VerticalCentreCentre) {
	auto* layout = new VerticalLinearLayout(layer->world);
	layout->horizontalAlignment = HorizontalAlignment::CENTER;
	layout->verticalAlignment = VerticalAlignment::CENTER;
	layout->setPixelWidth(100);
	layout->setPixelHeight(100);
	NodeUI* first = box(20, 10);
	NodeUI* second = box(40, 30);
	layout->addChild(first, true);
	layout->addChild(second, true);
	layer->addChild(layout, true);
	frame();
	EXPECT_FLOAT_EQ(layout->getContentsHeight(), 40.0f);
	EXPECT_EQ(placed(second), glm::vec3(30, 30, 0));
	EXPECT_EQ(placed(first), glm::vec3(40, 60, 0));
	EXPECT_FALSE(layout->layoutDirty);
}

// Right alignment starts the 30 + 20 = 50 wide row at 100 - 50 = 50, so the boxes sit at x 50 and
// 80. Top alignment puts each box's bottom at 50 minus its own height, 40 and 45.
TEST_F(LayoutTest, HorizontalRightTopAndLeftBottom) {
	auto* layout = new HorizontalLinearLayout(layer->world);
	layout->horizontalAlignment = HorizontalAlignment::RIGHT;
	layout->verticalAlignment = VerticalAlignment::TOP;
	layout->setPixelWidth(100);
	layout->setPixelHeight(50);
	NodeUI* first = box(30, 10);
	NodeUI* second = box(20, 5);
	layout->addChild(first, true);
	layout->addChild(second, true);
	layer->addChild(layout, true);
	frame();
	EXPECT_EQ(placed(first), glm::vec3(50, 40, 0));
	EXPECT_EQ(placed(second), glm::vec3(80, 45, 0));

	layout->horizontalAlignment = HorizontalAlignment::LEFT;
	layout->verticalAlignment = VerticalAlignment::BOTTOM;
	// The alignments are assigned directly, so the layout is marked for a new pass before the next
	// frame places the children again.
	layout->invalidateLayout();
	frame();
	EXPECT_EQ(placed(first), glm::vec3(0, 0, 0));
	EXPECT_EQ(placed(second), glm::vec3(30, 0, 0));
}

TEST_F(LayoutTest, AutomaticSizesAndEmptyLayouts) {
	auto* vertical = new VerticalLinearLayout(layer->world);
	auto* horizontal = new HorizontalLinearLayout(layer->world);
	EXPECT_EQ(vertical->width.type, UIUnit::AUTO);
	EXPECT_EQ(vertical->height.type, UIUnit::AUTO);
	EXPECT_FLOAT_EQ(vertical->getContentsHeight(), 0.0f);
	EXPECT_FLOAT_EQ(horizontal->getContentsWidth(), 0.0f);
	EXPECT_FLOAT_EQ(vertical->bgAlpha, 0.0f) << "a layout has no visible background";
	layer->addChild(vertical, true);
	layer->addChild(horizontal, true);
	frame();
	EXPECT_FLOAT_EQ(vertical->getWidth(), 0.0f);

	// The casts give the braced list one element type, so the same loop fills both layouts.
	for (LinearLayout* layout : {static_cast<LinearLayout*>(vertical), static_cast<LinearLayout*>(horizontal)}) {
		NodeUI* a = box(20, 10);
		// Padding 2 on every side makes this box 24 x 14 from outside, which is what the sums
		// below add.
		a->setPadding(2.0f);
		layout->addChild(a, true);
		layout->addChild(box(40, 30), true);
	}
	frame();
	// As wide as the widest child and as tall as all of them; the horizontal one the other way.
	EXPECT_FLOAT_EQ(vertical->getWidth(), 40.0f);
	EXPECT_FLOAT_EQ(vertical->getHeight(), 14.0f + 30.0f);
	EXPECT_FLOAT_EQ(horizontal->getWidth(), 24.0f + 40.0f);
	EXPECT_FLOAT_EQ(horizontal->getHeight(), 30.0f);
}

// With right-top stacking the red 10 x 10 box covers x 34..44, y 34..44 and the green 20 x 10 box
// covers x 24..44, y 24..34. The sampled points fall inside each box and in the empty gaps.
TEST_F(LayoutTest, StackReadBackFromTheWindow) {
	auto* layout = new VerticalLinearLayout(layer->world);
	layout->setPixelWidth(40);
	layout->setPixelHeight(40);
	layout->horizontalAlignment = HorizontalAlignment::RIGHT;
	layout->verticalAlignment = VerticalAlignment::TOP;
	layout->addChild(box(10, 10, {1, 0, 0}), true);
	layout->addChild(box(20, 10, {0, 1, 0}), true);
	// addChild hands back the wrapper; moving it by 4 puts the 40 x 40 layout at 4..44 in the
	// window.
	layer->addChild(layout, true)->translate(4, 4, 0, false);
	frame();
	const std::vector<uint8_t> rgba = drawLayer();
	// Content box 4..44 square: red on top at the right edge, green under it.
	EXPECT_EQ(pixelAt(rgba, WIDTH, 39, 39), (Pixel{255, 0, 0, 255}));
	EXPECT_EQ(pixelAt(rgba, WIDTH, 25, 29), (Pixel{0, 255, 0, 255}));
	EXPECT_EQ(pixelAt(rgba, WIDTH, 25, 39), (Pixel{51, 51, 51, 255})) << "left of the red box";
	EXPECT_EQ(pixelAt(rgba, WIDTH, 39, 19), (Pixel{51, 51, 51, 255})) << "below the stack";
	EXPECT_EQ(pixelAt(rgba, WIDTH, 10, 10), (Pixel{51, 51, 51, 255})) << "the layout itself is see-through";
}
