// The layer and render-to-texture: a cached texture draws what direct drawing draws, inside
// another offscreen pass too; it is redrawn only when its subtree changed, replaced when it
// grows, and never made for a node under one pixel.

#include "UITestSupport.h"

#include "core/Log.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "render/FBOTexture.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/QuadMesh.h"
#include "render/StandardFrameBuffer.h"
#include "render/FrameBufferInterface.h"

#include <cmath>
#include <string>
#include <vector>

using namespace uitest;

namespace {

// Each test here builds nodes in the fixture's layer. The fixture deletes them with the layer,
// except where a test removes and deletes a node itself.
class UILayerTest : public UITest {
protected:
	// An asymmetric picture: a blue 40 x 30 box at (8, 12) with a red square in its bottom-left
	// corner and a green bar along its top right, so that any flip or shift shows.
	NodeUI* addPicture() {
		// The box spans (8, 12) to (48, 42). The red square covers (8, 12) to (18, 22). The green
		// bar, at (15, 24) in the box, covers (23, 36) to (48, 42). The probe points in the tests
		// fall inside these regions.
		NodeUI* box = colouredBox(40, 30, {0, 0, 1});
		layer->addChild(box, true)->translate(8, 12, 0, false);
		NodeUI* red = colouredBox(10, 10, {1, 0, 0});
		box->addChild(red, true);
		NodeUI* green = colouredBox(25, 6, {0, 1, 0});
		box->addChild(green, true)->translate(15, 24, 0, false);
		return box;
	}

	NodeUI* colouredBox(float w, float h, glm::vec3 colour) {
		// The node is returned unattached and with mouse events off; the caller decides its parent
		// and position.
		NodeUI* box = new NodeUI(layer->world, false);
		box->setPixelWidth(w);
		box->setPixelHeight(h);
		box->setBackgroundColour(colour.r, colour.g, colour.b, 1.0f);
		return box;
	}

	// After the layer drew inside the caller's offscreen pass: the window-sized viewport, the depth
	// test and the caller's target bound for reading and drawing, as the caller left them.
	static void expectTheCallersPassBack(GLuint target) {
		// These are the caller's settings after the layer's nested pass: viewport, depth test, and
		// both the read and the draw framebuffer bindings.
		GLint viewport[4] = {0, 0, 0, 0};
		glGetIntegerv(GL_VIEWPORT, viewport);
		EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, WIDTH, HEIGHT}));
		EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
		GLint drawBinding = 0;
		GLint readBinding = 0;
		glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
		glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
		EXPECT_EQ(static_cast<GLuint>(drawBinding), target);
		EXPECT_EQ(static_cast<GLuint>(readBinding), target);
	}

	static int differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
		int count = 0;
		// Counts differing bytes, not pixels, over the shorter of the two buffers.
		for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
			count += a[i] != b[i] ? 1 : 0;
		}
		return count;
	}
};

} // namespace

TEST_F(UILayerTest, TextureModeDrawsWhatDirectModeDraws) {
	NodeUI* picture = addPicture();
	frame();
	const std::vector<uint8_t> direct = drawLayer();
	ASSERT_EQ(pixelAt(direct, WIDTH, 10, 14), (Pixel{255, 0, 0, 255})) << "red, bottom left";
	ASSERT_EQ(pixelAt(direct, WIDTH, 45, 39), (Pixel{0, 255, 0, 255})) << "green, top right";
	ASSERT_EQ(pixelAt(direct, WIDTH, 10, 39), (Pixel{0, 0, 255, 255})) << "blue, top left";
	ASSERT_EQ(pixelAt(direct, WIDTH, 60, 60), (Pixel{51, 51, 51, 255})) << "outside";

	picture->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	// After the render mode changes, the layout is invalidated so that the next frame builds the
	// node's texture at its 40 x 30 size.
	picture->invalidateLayout();
	frame();
	const std::vector<uint8_t> textured = drawLayer();
	ASSERT_NE(picture->renderTexture, nullptr);
	EXPECT_EQ(picture->renderTexture->width, 40);
	EXPECT_EQ(picture->renderTexture->height, 30);
	// Zero differing bytes: the texture path adds no flip, shift or colour change.
	EXPECT_EQ(differences(textured, direct), 0);
	expectNoGLError("textured draw");
}

TEST_F(UILayerTest, InsideAnotherOffscreenPassTheStateIsRestored) {
	NodeUI* picture = addPicture();
	frame();
	const std::vector<uint8_t> direct = drawLayer();

	picture->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	picture->invalidateLayout();
	frame();
	auto* target = new StandardFrameBuffer(true);
	ASSERT_EQ(target->width, 64);
	// The target is pushed on the framebuffer stack as a caller's offscreen pass would push it.
	// Blending and the depth test are also turned on, so the node's own pass has caller state to
	// restore.
	FrameBufferInterface::pushFramebufferStack(target->framebufferId);
	glEnable(GL_DEPTH_TEST);
	glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glViewport(0, 0, WIDTH, HEIGHT);
	options.viewport = {0, 0, WIDTH, HEIGHT};
	layer->render(&stack, &options);
	glDisable(GL_BLEND);

	ASSERT_NE(picture->renderFrameBuffer, nullptr) << "the node drew through its own frame buffer";
	// The node's pass changes the viewport for its texture, so both the GL viewport and
	// options.viewport must come back to the window size.
	EXPECT_EQ(options.viewport.width, WIDTH);
	EXPECT_EQ(options.viewport.height, HEIGHT);
	expectTheCallersPassBack(target->framebufferId);
	EXPECT_EQ(differences(pixels(0, 0, WIDTH, HEIGHT), direct), 0) << "the 64 x 64 target shows the same picture";

	FrameBufferInterface::popFramebufferStack();
	glDisable(GL_DEPTH_TEST);
	delete target;
	expectNoGLError("offscreen pass");
}

TEST_F(UILayerTest, AThrowingDrawInTheOffscreenPassGivesTheCallersTargetBack) {
	NodeUI* picture = addPicture();
	// A mesh without a shader warns when drawn, and the warning throws.
	picture->contents->addChild(new MeshEntity(makePlaneMesh(true, 2.5f, 2.5f)));
	picture->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	frame();
	auto* target = new StandardFrameBuffer(true);
	FrameBufferInterface::pushFramebufferStack(target->framebufferId);
	const size_t depth = FrameBufferInterface::framebufferStack.size();
	glEnable(GL_DEPTH_TEST);
	glViewport(0, 0, WIDTH, HEIGHT);
	options.viewport = {0, 0, WIDTH, HEIGHT};
	MatrixStack drawStack;
	// The flag is set only around this render, so warnings elsewhere do not throw.
	throwOnWarning = true;
	EXPECT_THROW(layer->render(&drawStack, &options), FernException);
	throwOnWarning = false;

	ASSERT_NE(picture->renderFrameBuffer, nullptr) << "the throw came from inside the node's own pass";
	// An unchanged stack depth shows that the node's framebuffer was popped even though the draw
	// threw.
	EXPECT_EQ(FrameBufferInterface::framebufferStack.size(), depth);
	expectTheCallersPassBack(target->framebufferId);

	FrameBufferInterface::popFramebufferStack();
	glDisable(GL_DEPTH_TEST);
	delete target;
	expectNoGLError("throwing offscreen pass");
}

TEST_F(UILayerTest, TextureIsRedrawnOnlyWhenTheSubtreeChanged) {
	NodeUI* picture = addPicture();
	picture->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	frame();
	drawLayer();
	NodeUI* red = nullptr;
	// Keeps the first node that applyToTree visits. The probe at (10, 14) is then the red square's
	// pixel.
	picture->applyToTree([&](NodeUI* n) { red = red == nullptr ? n : red; }, false);
	ASSERT_NE(red, nullptr);

	// Changed behind the node's back (no dirty flag): the cached picture keeps showing.
	red->bgColor = glm::vec3(-1, 0, -1);
	frame();
	EXPECT_EQ(pixelAt(drawLayer(), WIDTH, 10, 14), (Pixel{255, 0, 0, 255}));
	// Changed through the setter: redrawn in that frame.
	red->setBackgroundColour(1, 1, 0, 1);
	frame();
	EXPECT_EQ(pixelAt(drawLayer(), WIDTH, 10, 14), (Pixel{255, 255, 0, 255}));
}

TEST_F(UILayerTest, GrowingReplacesTheTextureAndHoldsOneReference) {
	NodeUI* picture = addPicture();
	picture->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	frame();
	drawLayer();
	FBOTexture* first = picture->renderTexture;
	ASSERT_NE(first, nullptr);
	// The only reference to the texture is the one held by the quad's mesh.
	EXPECT_EQ(first->referenceCount, 1) << "the quad's mesh holds the only reference";
	EXPECT_EQ(picture->texturePlane->mesh->textures, (std::vector<Texture*>{first}));
	const GLuint firstName = first->textureId;
	ASSERT_TRUE(glIsTexture(firstName));

	picture->setPixelWidth(50);
	picture->setPixelHeight(36);
	// Without this invalidation the new size would not be laid out, and the texture would not be
	// rebuilt.
	picture->invalidateLayout();
	frame();
	const std::vector<uint8_t> grown = drawLayer();
	FBOTexture* second = picture->renderTexture;
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(picture->renderFrameBuffer->width, 50);
	EXPECT_EQ(picture->renderFrameBuffer->height, 36);
	EXPECT_EQ(second->width, 50);
	EXPECT_EQ(second->referenceCount, 1);
	EXPECT_EQ(picture->texturePlane->mesh->textures, (std::vector<Texture*>{second}));
	// Once the first texture's last reference was released, its GL name stopped being a texture.
	EXPECT_FALSE(glIsTexture(firstName)) << "the first texture was released, not leaked";
	EXPECT_FLOAT_EQ(picture->renderCamera->right, 50.0f);
	EXPECT_FLOAT_EQ(picture->renderCamera->top, 36.0f);
	// (55, 45) lies inside the grown box, which spans (8, 12) to (58, 48), and outside the old
	// one.
	EXPECT_EQ(pixelAt(grown, WIDTH, 55, 45), (Pixel{0, 0, 255, 255})) << "the grown box shows at its new size";
	expectNoGLError("growing");
}

// A node under a pixel gets no framebuffer; with no texture to show, the quad would show its own
// white: nothing is drawn instead, the layer looks as it does without the node.
TEST_F(UILayerTest, NodeUnderOnePixelMakesNoFrameBufferAndDrawsNothing) {
	// The baseline picture before any node is added.
	const std::vector<uint8_t> empty = drawLayer();
	// The sizes are under a pixel in width, under a pixel in height, and zero in both.
	for (glm::vec2 size : {glm::vec2(0.5f, 20.0f), glm::vec2(20.0f, 0.5f), glm::vec2(0.0f, 0.0f)}) {
		SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
		NodeUI* thin = colouredBox(size.x, size.y, {1, 1, 1});
		thin->renderMode = NodeUI::RENDER_MODE_TEXTURE;
		layer->addChild(thin, true)->translate(10, 10, 0, false);
		frame();
		EXPECT_EQ(differences(drawLayer(), empty), 0);
		EXPECT_EQ(thin->renderFrameBuffer, nullptr);
		EXPECT_EQ(thin->renderTexture, nullptr);
		// Each node is removed and deleted before the next size, so every draw compares against
		// the empty layer.
		layer->removeChild(thin, true);
		delete thin;
	}
	expectNoGLError("thin nodes");
}

TEST_F(UILayerTest, ResizeActsOnlyOnChange) {
	NodeUI* child = colouredBox(10, 10, {1, 1, 1});
	layer->addChild(child, true);
	frame();
	ASSERT_FALSE(child->layoutDirty);
	layer->resize(0, WIDTH, 0, HEIGHT);
	// Resizing to the extents the layer already has marks neither the layer nor its children.
	EXPECT_FALSE(child->layoutDirty) << "the same extents mark nothing";
	EXPECT_FALSE(layer->layoutDirty);
	layer->resize(0, 32, 0, HEIGHT);
	// A changed width marks the child for layout, and the layer's width follows at once.
	EXPECT_TRUE(child->layoutDirty);
	EXPECT_FLOAT_EQ(layer->getWidth(), 32.0f);
	frame();
	layer->resize(0, 32, 0, std::nanf(""));
	// NaN compares unequal even to itself, so setting it counts as a change.
	EXPECT_TRUE(child->layoutDirty) << "a NaN counts as a change";
}

TEST_F(UILayerTest, DebugDrawerStaysLast) {
	// The new Transform lands after the debug drawer; the next frame moves the drawer back to the
	// end.
	layer->childTransform->addChild(new Transform(), false);
	EXPECT_NE(layer->childTransform->children.back(), layer->debugDrawer);
	frame();
	EXPECT_EQ(layer->childTransform->children.back(), layer->debugDrawer);
	EXPECT_EQ(layer->camera->name, "UILayer Camera");
}

TEST_F(UILayerTest, LayerDrawsOverTheDepthBufferAndRestoresTheDepthTest) {
	addPicture();
	frame();
	glEnable(GL_DEPTH_TEST);
	// A clear depth of 0 fills the buffer with the nearest value, so any depth-tested draw would
	// fail. The red pixel proves that the layer does not depth-test its drawing.
	glClearDepth(0.0);
	glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	renderFrame(layer, WIDTH, HEIGHT);
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_EQ(pixel(10, 14), (Pixel{255, 0, 0, 255})) << "drawn although the depth buffer is full";
	// The defaults are put back so that later tests start from the usual depth state.
	glDisable(GL_DEPTH_TEST);
	glClearDepth(1.0);
}
