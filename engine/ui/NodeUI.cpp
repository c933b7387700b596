/*
 * Implements a UI node as a physics-backed scene node whose childTransform holds a margin
 * transform, which holds the background plane and a padding transform, which holds contents; each
 * child sits in its own wrapper under contents. Sizes resolve per axis from pixels, a ratio of
 * another length, or the contents, and autoResize scales the background and offsets the margin and
 * padding transforms to match. Each update lays out when dirty, picks against a hull built from
 * the background's world matrix, and in texture mode redraws the subtree offscreen onto a quad.
 * The shader, its tint and alpha, and the collider mesh are static and shared.
 */
#include "ui/NodeUI.h"

#include "core/Event.h"
#include "core/EventManager.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/ClearColourOverride.h"
#include "render/ComponentShaderBase.h"
#include "render/DepthTestOff.h"
#include "render/FBOTexture.h"
#include "render/FrameBufferPush.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentTint.h"
#include "render/StandardFrameBuffer.h"
#include "render/TriMesh.h"
#include "render/ViewportOverride.h"

#include <GL/glew.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <glm/vec4.hpp>
#include <memory>

// The first constructor creates the shader, makeBackgroundShader's callback fills in the tint and
// alpha, and releaseShared clears all four.
ComponentShaderBase* NodeUI::bgShader = nullptr;
ShaderComponentTint* NodeUI::bgShaderTint = nullptr;
ShaderComponentAlpha* NodeUI::bgShaderAlpha = nullptr;
TriMesh* NodeUI::colliderMesh = nullptr;

namespace {

// The collider's six corners of the background's unit square, in this order.
constexpr float COLLIDER_CORNERS[6][2] = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 0}};

// Keeps the tint and alpha components in the statics so that each draw can set them just before it
// renders.
ComponentShaderBase* makeBackgroundShader() {
	return makeTexturedShader("NodeUI background shader", -1.0f, {}, [](ComponentShaderBase* shader) {
		NodeUI::bgShaderTint = new ShaderComponentTint(shader, 0.0f, 0.0f, 0.0f);
		shader->components.push_back(NodeUI::bgShaderTint);
		NodeUI::bgShaderAlpha = new ShaderComponentAlpha(shader, 1.0f);
		shader->components.push_back(NodeUI::bgShaderAlpha);
		shader->components.push_back(new ShaderComponentDepthOffset(shader));
	});
}

} // namespace

NodeUI::NodeUI(BulletWorld* worldIn, bool mouseEnabledIn)
	: NodeBulletBody(worldIn),
	  eventManager(new fern::EventManager()),
	  mouseEnabled(mouseEnabledIn),
	  mouse(Mouse::getInstance()),
	  contents(new Transform()),
	  background(new Plane(1.0f, -0.5f, -0.5f, 0.0f)),
	  marginTransform(new Transform()),
	  paddingTransform(new Transform()) {
	// asUI is what lets uiChildren recognise this node as the first child of its wrapper.
	facetMask |= FACET_UI;
	asUI = this;
	if (bgShader == nullptr) {
		bgShader = makeBackgroundShader();
		// Later planes take the shared shader when they are built.
		background->setShader(bgShader, true);
	}
	// The background hangs under the margin transform beside the padding transform, so the margin
	// moves the background but the padding moves only the contents.
	childTransform->addChild(marginTransform, false);
	marginTransform->addChild(background, true);
	marginTransform->addChild(paddingTransform, false);
	paddingTransform->addChild(contents, false);
	// Must run after the chain is built, since autoResize and updateCollider read the background's
	// wrapper.
	applyMouseEnabled();
}

NodeUI::~NodeUI() {
	delete eventManager;
	eventManager = nullptr;
	deleteRenderObjects();
}

void NodeUI::applyMouseEnabled() {
	if (mouseEnabled) {
		autoResize();
		updateCollider();
		return;
	}
	// The body is released before the shape it uses is deleted.
	releaseBody();
	delete shape;
	shape = nullptr;
}

// Mouse events

void NodeUI::onMouseDown() {
	// Also sets hovered, so a press that arrives without a preceding mouse-in can still complete a
	// click.
	isHovered = true;
	isDown = true;
	eventManager->triggerEvent("mousedown");
}

void NodeUI::onMouseUp() {
	// A click needs both the press and the release over the node; a release elsewhere is handled
	// in mouseStep.
	if (isHovered && isDown) {
		onClick();
	}
	isDown = false;
	eventManager->triggerEvent("mouseup");
}

void NodeUI::onClick() {
	eventManager->triggerEvent("click");
}

void NodeUI::onMouseIn() {
	isHovered = true;
	eventManager->triggerEvent("mousein");
}

void NodeUI::onMouseOut() {
	isHovered = false;
	eventManager->triggerEvent("mouseout");
}

// Sizes

void NodeUI::autoResize() {
	// Resolves both axes first, then scales the background's wrapper to the size including padding
	// but not margin, because the margin transform already offsets it.
	resolveHorizontal();
	resolveVertical();
	Transform* wrapper = background->primaryParent();
	wrapper->scale(getOuterWidth(true, false), getOuterHeight(true, false), 1.0f, false);
	wrapper->markWorldDirty();
	repositionContents();
}

UIUnit* NodeUI::horizontalReference() {
	return sizedAncestorLength(&NodeUI::width);
}

UIUnit* NodeUI::verticalReference() {
	return sizedAncestorLength(&NodeUI::height);
}

// Walks up while the ancestor's length is AUTO, but stops at the root even if the root is AUTO;
// returns null only when there is no parent. Example: an AUTO parent under a PIXELS grandparent
// yields the grandparent's length.
UIUnit* NodeUI::sizedAncestorLength(UIUnit NodeUI::*length) {
	NodeUI* node = parent;
	while (node != nullptr && (node->*length).type == UIUnit::AUTO && node->parent != nullptr) {
		node = node->parent;
	}
	return node != nullptr ? &(node->*length) : nullptr;
}

void NodeUI::setMarginLeft(float v) {
	// The ancestor lookup is passed as a callable and runs only if setBoxValue calls it.
	setBoxValue(&marginLeft, v, [this] { return horizontalReference(); });
}

void NodeUI::setMarginBottom(float v) {
	setBoxValue(&marginBottom, v, [this] { return verticalReference(); });
}

void NodeUI::setPaddingLeft(float v) {
	setBoxValue(&paddingLeft, v, [this] { return horizontalReference(); });
}

void NodeUI::setPaddingRight(float v) {
	setBoxValue(&paddingRight, v, [this] { return horizontalReference(); });
}

void NodeUI::setPaddingTop(float v) {
	setBoxValue(&paddingTop, v, [this] { return verticalReference(); });
}

void NodeUI::setPaddingBottom(float v) {
	setBoxValue(&paddingBottom, v, [this] { return verticalReference(); });
}

// Arguments are ordered left, right, bottom, top, and they are applied in that order.
void NodeUI::setPadding(float left, float right, float bottom, float top) {
	setPaddingLeft(left);
	setPaddingRight(right);
	setPaddingBottom(bottom);
	setPaddingTop(top);
}

void NodeUI::setPadding(float horizontal, float vertical) {
	setPadding(horizontal, horizontal, vertical, vertical);
}

void NodeUI::setPadding(float all) {
	setPadding(all, all, all, all);
}

// With a null `of`, the reference is left null.
void NodeUI::setRationalWidth(float ratio, NodeUI* of) {
	width.type = UIUnit::RATIO;
	width.ratio = ratio;
	width.reference = of != nullptr ? &of->width : nullptr;
	resolveHorizontal();
}

void NodeUI::setRationalHeight(float ratio, NodeUI* of) {
	height.type = UIUnit::RATIO;
	height.ratio = ratio;
	height.reference = of != nullptr ? &of->height : nullptr;
	resolveVertical();
}

void NodeUI::setPixelWidth(float px) {
	// The requested size is turned into a content size using boxSizing and the summed horizontal
	// paddings and margins. Only the children are re-resolved here; this node's own resolved value
	// is not recomputed by this call.
	width.pixels = contentPixels(px, boxSizing,
		paddingLeft.getValue() + marginLeft.getValue() + paddingRight.getValue() + marginRight.getValue());
	width.type = UIUnit::PIXELS;
	resolveChildrenHorizontal();
}

void NodeUI::setPixelHeight(float px) {
	height.pixels = contentPixels(px, boxSizing,
		marginBottom.getValue() + paddingBottom.getValue() + paddingTop.getValue() + marginTop.getValue());
	height.type = UIUnit::PIXELS;
	resolveChildrenVertical();
}

void NodeUI::setAutoWidth() {
	width.type = UIUnit::AUTO;
	// Stores the contents width as it stands now; later child changes need another resolve to be
	// picked up.
	width.resolved = getContentsWidth();
	resolveChildrenHorizontal();
}

void NodeUI::setAutoHeight() {
	height.type = UIUnit::AUTO;
	height.resolved = getContentsHeight();
	resolveChildrenVertical();
}

void NodeUI::setSquareWidth(float ratio) {
	width.type = UIUnit::RATIO;
	width.ratio = ratio;
	// The width follows this node's own height, scaled by ratio.
	width.reference = &height;
	resolveHorizontal();
}

void NodeUI::setSquareHeight(float ratio) {
	height.type = UIUnit::RATIO;
	height.ratio = ratio;
	height.reference = &width;
	resolveVertical();
}

// The node's own box is resolved before its children, so an AUTO node sizes from its children's
// sizes of before this pass.
void NodeUI::resolveHorizontal() {
	resolveBoxAxis(&marginLeft, &paddingLeft, &paddingRight, &marginRight, &width, boxSizing,
		[this] { return getContentsWidth(); });
	resolveChildrenHorizontal();
}

void NodeUI::resolveVertical() {
	resolveBoxAxis(&marginBottom, &paddingBottom, &paddingTop, &marginTop, &height, boxSizing,
		[this] { return getContentsHeight(); });
	resolveChildrenVertical();
}

void NodeUI::resolveChildrenHorizontal() {
	for (NodeUI* child : uiChildren()) {
		child->resolveHorizontal();
	}
}

void NodeUI::resolveChildrenVertical() {
	for (NodeUI* child : uiChildren()) {
		child->resolveVertical();
	}
}

float NodeUI::getOuterWidth(bool withPadding, bool withMargin) {
	return outerLength(getWidth(), paddingLeft.getValue(), paddingRight.getValue(), marginLeft.getValue(),
		marginRight.getValue(), withPadding, withMargin);
}

float NodeUI::getWidth() {
	return width.getValue();
}

float NodeUI::getOuterHeight(bool withPadding, bool withMargin) {
	return outerLength(getHeight(), paddingBottom.getValue(), paddingTop.getValue(), marginBottom.getValue(),
		marginTop.getValue(), withPadding, withMargin);
}

float NodeUI::getHeight() {
	return height.getValue();
}

// Children overlap at the origin of contents here, so the widest one sets the width: children 50
// and 80 wide give 80.
float NodeUI::getContentsWidth() {
	float widest = 0.0f;
	for (NodeUI* child : uiChildren()) {
		widest = std::max(widest, child->getOuterWidth(true, true));
	}
	return widest;
}

float NodeUI::getContentsHeight() {
	float tallest = 0.0f;
	for (NodeUI* child : uiChildren()) {
		tallest = std::max(tallest, child->getOuterHeight(true, true));
	}
	return tallest;
}

void NodeUI::repositionContents() {
	// Both translations are absolute: a margin of 5 and a padding of 10 put the contents 15 from
	// the wrapper's origin.
	marginTransform->translate(marginLeft.getValue(), marginBottom.getValue(), 0.0f, false);
	paddingTransform->translate(paddingLeft.getValue(), paddingBottom.getValue(), 0.0f, false);
}

void NodeUI::setBackgroundColour(float r, float g, float b, float a) {
	// Each channel is stored one lower than given, and renderDirect passes that to the tint
	// unchanged, so colour 0 is stored as -1, as in Layout's constructor.
	bgColor = glm::vec3(r - 1.0f, g - 1.0f, b - 1.0f);
	bgAlpha = a;
	renderDirty = true;
}

// The tree

std::vector<NodeUI*> NodeUI::uiChildren() {
	// Under contents, each entry is expected to be a wrapper whose first child is the node.
	// Entries that are not transforms, are empty, or whose first child is not a UI node are
	// skipped, and contents order is kept.
	std::vector<NodeUI*> result;
	for (NodeChild* entry : contents->children) {
		Transform* wrapper = entry->asTransform;
		if (wrapper == nullptr || wrapper->children.empty()) {
			continue;
		}
		if (NodeUI* child = wrapper->children.front()->asUI) {
			result.push_back(child);
		}
	}
	return result;
}

Transform* NodeUI::addChild(NodeUI* child, bool invalidate) {
	// The parent is set before the dirty pass, and that pass runs before the child is attached, so
	// it marks this node and its existing descendants but not the new child.
	child->parent = this;
	if (invalidate) {
		applyToTree(markDirty, true);
	}
	return contents->addChild(child, true);
}

int NodeUI::removeChild(NodeUI* child, bool invalidate) {
	// Returns -1 when the child has no wrapper, or when its wrapper is not under contents.
	// Otherwise the wrapper is deleted but the child is not, and the child is left without a
	// parent.
	if (child->parents.empty()) {
		return -1;
	}
	Transform* wrapper = child->primaryParent();
	const int index = contents->removeChild(wrapper);
	if (index == -1) {
		return -1;
	}
	wrapper->removeChild(child);
	delete wrapper;
	if (invalidate) {
		invalidateLayout();
	}
	child->parent = nullptr;
	return index;
}

// Post-order: every descendant is visited before its ancestor.
void NodeUI::applyToTree(const std::function<void(NodeUI*)>& f, bool includeSelf) {
	for (NodeUI* child : uiChildren()) {
		child->applyToTree(f, true);
	}
	if (includeSelf) {
		f(this);
	}
}

void NodeUI::markDirty(NodeUI* node) {
	node->renderDirty = true;
	node->layoutDirty = true;
}

void NodeUI::invalidateLayout() {
	applyToTree(markDirty, true);
}

// Stops at the first dirty child it finds. Every ancestor on the path down to that child gets
// renderDirty, and the children of hidden nodes are not searched.
bool NodeUI::propagateDirty() {
	if (layoutDirty || renderDirty) {
		return true;
	}
	if (visible) {
		for (NodeUI* child : uiChildren()) {
			if (child->propagateDirty()) {
				renderDirty = true;
				return true;
			}
		}
	}
	return false;
}

// Picking

void NodeUI::updateCollider() {
	// Maps the background's unit square through its wrapper's world matrix, so the hull covers the
	// background as it is drawn.
	const glm::mat4& m = background->primaryParent()->getCumulativeModelMatrix();
	glm::vec3 corners[6];
	for (int i = 0; i < 6; ++i) {
		corners[i] = glm::vec3(m * glm::vec4(COLLIDER_CORNERS[i][0], COLLIDER_CORNERS[i][1], 0.0f, 1.0f));
	}
	// One mesh is shared by all nodes; each call overwrites its six positions with this node's
	// corners just before building the hull.
	if (colliderMesh == nullptr) {
		colliderMesh = new TriMesh(true);
		for (const glm::vec3& p : corners) {
			colliderMesh->vertices.push_back(Vertex(p.x, p.y, p.z, 1, 1, 1, 1, 0, 0, 0, 0, 0));
			colliderMesh->dirty = true;
		}
		// This extra reference belongs to the static and is dropped in releaseShared.
		colliderMesh->referenceCount += 1;
		colliderMesh->name = "NodeUI collider mesh";
	} else {
		for (int i = 0; i < 6; ++i) {
			colliderMesh->vertices[i].x = corners[i].x;
			colliderMesh->vertices[i].y = corners[i].y;
			colliderMesh->vertices[i].z = corners[i].z;
		}
	}
	// Swaps the hull on a live body safely: out of the world, new shape, old one deleted, back in.
	buildHullCollider(colliderMesh->vertices);
	if (body == nullptr) {
		// The body is built only once, with zero mass; later calls only swap its hull.
		buildRigidBody(0.0f, 1, static_cast<int16_t>(0xFFFF));
	}
}

void NodeUI::mouseStep() {
	updateCollider();
	// Taken and cleared first: acting on the cleared flag would send "mouseout" every frame.
	const bool hit = mouseHit;
	mouseHit = false;
	if (hit) {
		const float delta = static_cast<float>(mouse->scrollDelta);
		// A non-zero scroll is queued rather than triggered, so it is delivered by eventManager's
		// update.
		if (std::fabs(delta) > FLT_EPSILON) {
			auto event = std::make_unique<fern::Event>("mousewheel");
			event->setFloatData("delta", delta);
			eventManager->queueEvent(std::move(event));
		}
		if (!isHovered) {
			onMouseIn();
		}
		// With else-if, a press wins over a release seen in the same frame.
		if (mouse->leftJustPressed()) {
			onMouseDown();
		} else if (mouse->leftJustReleased()) {
			onMouseUp();
		}
	} else {
		if (isHovered) {
			onMouseOut();
		}
		// A release away from the node clears the press without sending a click.
		if (isDown && mouse->leftJustReleased()) {
			isDown = false;
		}
	}
}

// Frame

void NodeUI::updateSelf(Step* step) {
	// A node with updates disabled skips events, layout, picking and its children.
	if (!updateEnabled) {
		return;
	}
	eventManager->update(step);
	// Layout runs before picking, so the collider is built with the new size.
	if (layoutDirty) {
		autoResize();
		layoutDirty = false;
	}
	if (mouseEnabled) {
		mouseStep();
		NodeBulletBody::update(step);
	}
	childTransform->update(step);
}

void NodeUI::update(Step* step) {
	updateSelf(step);
	// In texture mode, a dirty descendant marks this node, so that render redraws the texture at
	// its new size.
	if (renderMode == RENDER_MODE_TEXTURE && updateEnabled) {
		if (texturePlane != nullptr) {
			texturePlane->update(step);
		}
		propagateDirty();
		if (renderDirty) {
			autoResize();
		}
	}
}

void NodeUI::setVisible(bool v) {
	if (v != visible) {
		renderDirty = true;
		visible = v;
	}
}

void NodeUI::moveBodyOrigin(float x, float y, float z, bool relative) {
	// Meant for attached nodes: a node outside any tree has no wrapper to move.
	Transform* wrapper = primaryParent();
	if (wrapper != nullptr) {
		wrapper->translate(x, y, z, relative);
	}
}

// Drawing

void NodeUI::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	// Clearing the flag keeps a hidden node from reporting itself dirty through propagateDirty.
	if (!visible) {
		renderDirty = false;
		return;
	}
	if (renderMode == RENDER_MODE_TEXTURE) {
		renderTextured(matrixStack, renderOptions);
	} else {
		renderDirect(matrixStack, renderOptions);
	}
}

void NodeUI::renderDirect(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	// The tint and alpha are shared by every node, so each node sets its own values right before
	// its subtree draws.
	bgShaderTint->red = bgColor.r;
	bgShaderTint->green = bgColor.g;
	bgShaderTint->blue = bgColor.b;
	bgShaderAlpha->alpha = bgAlpha;
	bgShaderTint->makeDirty();
	bgShaderAlpha->makeDirty();
	if (visible) {
		childTransform->render(matrixStack, renderOptions);
	}
	renderDirty = false;
}

void NodeUI::renderTextured(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	// Tint 0 in the stored form stands for colour 1 under setBackgroundColour, so the texture
	// shows unchanged at textureAlpha.
	getTexturePlane();
	if (renderDirty && updateEnabled) {
		renderToTexture(renderOptions);
	}
	bgShaderTint->red = 0.0f;
	bgShaderTint->green = 0.0f;
	bgShaderTint->blue = 0.0f;
	bgShaderAlpha->alpha = textureAlpha;
	bgShaderTint->makeDirty();
	bgShaderAlpha->makeDirty();
	// A node that never reached one pixel has no picture: its bare quad would show as a white dot.
	if (renderTexture != nullptr) {
		texturePlane->render(matrixStack, renderOptions);
	}
	renderDirty = false;
}

// Built on first use with nearest filtering and the background's shader; later calls return the
// same quad.
MeshEntity* NodeUI::getTexturePlane() {
	if (texturePlane == nullptr) {
		QuadMesh* quad = makePlaneMesh(true, 0.5f, 0.5f);
		quad->minFilter = GL_NEAREST;
		quad->magFilter = GL_NEAREST;
		texturePlane = new MeshEntity(quad, background->shader, true);
	}
	return texturePlane;
}

FBOTexture* NodeUI::renderToTexture(RenderOptions* renderOptions) {
	// Sizes include padding and margin. Below one pixel on either axis, nothing is redrawn and the
	// current texture, possibly null, is returned. Pixel sizes are truncated: 120.7 gives 120,
	// while the camera and the quad keep 120.7.
	const float w = getOuterWidth(true, true);
	const float h = getOuterHeight(true, true);
	if (h < 1.0f || w < 1.0f) {
		return renderTexture;
	}
	const int pixelWidth = static_cast<int>(w);
	const int pixelHeight = static_cast<int>(h);
	makeRenderTarget(w, h);
	const ViewportOverride viewport(renderOptions, {0, 0, pixelWidth, pixelHeight});
	placeTextureQuad(w, h);
	fitRenderTarget(w, h, pixelWidth, pixelHeight);
	drawIntoRenderTarget(w, h, pixelWidth, pixelHeight);
	updateRenderTexture(pixelWidth, pixelHeight);
	return renderTexture;
}

void NodeUI::makeRenderTarget(float w, float h) {
	if (renderCamera == nullptr) {
		// Built at the first size; fitRenderTarget updates its bounds only when the buffer is
		// resized while a texture exists.
		renderCamera = new OrthographicCamera(0.0f, w, 0.0f, h, -1.0f, 1.0f);
		renderCamera->name = "NodeUI texture cam";
	}
	if (renderFrameBuffer == nullptr) {
		renderFrameBuffer = new StandardFrameBuffer(false);
		renderFrameBuffer->load();
		renderFrameBuffer->name = "NodeUI texture framebuffer";
	}
}

void NodeUI::placeTextureQuad(float w, float h) {
	// The quad covers 0..W x 0..H, flipped so that the read-back rows (bottom first) stand upright.
	Transform* quadTransform = getTexturePlane()->childTransform;
	quadTransform->translate(w * 0.5f, h * 0.5f, 0.0f, false);
	quadTransform->scale(w, -h, 1.0f, false);
}

void NodeUI::fitRenderTarget(float w, float h, int pixelWidth, int pixelHeight) {
	// Only a change of pixel size reloads the buffer. Nulling renderTexture makes
	// updateRenderTexture build a new texture on this same pass.
	if (renderFrameBuffer->width == pixelWidth && renderFrameBuffer->height == pixelHeight) {
		return;
	}
	renderFrameBuffer->width = pixelWidth;
	renderFrameBuffer->height = pixelHeight;
	renderFrameBuffer->unload();
	renderFrameBuffer->load();
	if (renderTexture != nullptr) {
		renderCamera->left = 0.0f;
		renderCamera->bottom = 0.0f;
		renderCamera->right = w;
		renderCamera->top = h;
		// The quad's reference was the only one: the old texture goes now.
		texturePlane->mesh->removeTexture();
		renderTexture = nullptr;
	}
}

void NodeUI::drawIntoRenderTarget(float w, float h, int pixelWidth, int pixelHeight) {
	// The caller's target, depth test and clear colour come back even when the draw throws.
	const FrameBufferPush target(renderFrameBuffer->framebufferId);
	const DepthTestOff depthTest;
	// A fresh stack and fresh options keep the offscreen draw off the caller's matrices; the
	// viewport matches the override set in renderToTexture.
	RenderOptions options;
	MatrixStack stack;
	stack.projection = renderCamera->getProjectionMatrix(w, h);
	stack.view = renderCamera->getViewMatrix();
	stack.vpDirty = true;
	stack.mvpDirty = true;
	options.viewport = {0, 0, pixelWidth, pixelHeight};
	// A transparent clear leaves the parts the node does not cover see-through.
	options.clearColour.a = 0.0f;
	const ClearColourOverride clearColour(options.clearColour);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	// renderDirect, not render, so the node draws its subtree without going back into
	// renderTextured.
	renderDirect(&stack, &options);
}

void NodeUI::updateRenderTexture(int pixelWidth, int pixelHeight) {
	// The first pass only wraps the frame buffer and returns without reading pixels back. Later
	// passes read the pixels back, free the old data and take ownership of the new buffer, then
	// upload it again; with 4 channels, 120x40 gives 4800 pixels and 19200 bytes. When the read
	// returns null, the old data is kept.
	if (renderTexture == nullptr) {
		renderTexture = new FBOTexture(renderFrameBuffer);
		renderTexture->load();
		// Whatever the quad showed before is gone with its frame buffer: it holds this one only,
		// with exactly one reference.
		texturePlane->mesh->clearTextures();
		texturePlane->mesh->addTexture(renderTexture);
		return;
	}
	uint8_t* pixels = renderFrameBuffer->getPixelData(0);
	if (pixels != nullptr) {
		renderTexture->width = pixelWidth;
		renderTexture->height = pixelHeight;
		renderTexture->numPixels = pixelWidth * pixelHeight;
		renderTexture->numBytes = renderTexture->numPixels * renderTexture->channels;
		std::free(renderTexture->data);
		renderTexture->data = pixels;
		renderTexture->bufferDataSecond();
	}
}

// Loading

void NodeUI::load() {
	// Gone after engine teardown: the background still holds its own reference to it.
	if (!loaded && bgShader != nullptr) {
		bgShader->load();
	}
	// The shader loads before the subtree, and the loaded flag is set last.
	childTransform->load();
	NodeLoadable::load();
}

void NodeUI::unload() {
	// Each object is cleaned up by its own state, not the node's flag: a node drawn but never
	// loaded (nothing loads before the first fullscreen toggle) still holds GL names that die
	// with the context.
	if (bgShader != nullptr) {
		bgShader->unload();
	}
	// Never drawn, so never loaded again: it keeps only its vertices, and teardown finds no GL
	// names of a dead context to delete.
	if (colliderMesh != nullptr) {
		colliderMesh->unload();
	}
	deleteRenderObjects();
	// Forces a redraw into a newly built target after the next load.
	renderDirty = true;
	childTransform->unload();
	NodeLoadable::unload();
}

// Leaves all four null, so makeRenderTarget, getTexturePlane and updateRenderTexture rebuild them
// on the next textured draw.
void NodeUI::deleteRenderObjects() {
	delete renderCamera;
	renderCamera = nullptr;
	delete renderFrameBuffer;
	renderFrameBuffer = nullptr;
	// The quad's mesh holds the texture's only reference.
	delete texturePlane;
	texturePlane = nullptr;
	renderTexture = nullptr;
}

// The tint and alpha are nulled with the shader, because they are components of it. Afterwards the
// next constructor builds a new shader, and the next updateCollider builds a new mesh.
void NodeUI::releaseShared() {
	if (bgShader != nullptr) {
		NodeResource::release(bgShader);
		bgShader = nullptr;
		bgShaderTint = nullptr;
		bgShaderAlpha = nullptr;
	}
	if (colliderMesh != nullptr) {
		NodeResource::release(colliderMesh);
		colliderMesh = nullptr;
	}
}
