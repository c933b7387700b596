#pragma once

#include "physics/NodeBulletBody.h"
#include "ui/UIUnit.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

class BulletWorld;
class ComponentShaderBase;
class FBOTexture;
class MeshEntity;
class Mouse;
class OrthographicCamera;
class Plane;
class ShaderComponentAlpha;
class ShaderComponentTint;
class StandardFrameBuffer;
class Transform;
class TriMesh;

namespace fern {
class EventManager;
}

// The base of every UI element: a box with margins, paddings and a content size in pixels, as a
// ratio of another length or automatic, a background quad, children inside the padding, mouse
// events picked by ray tests, and drawing directly or through a cached texture of its subtree.
// Coordinates are pixels in the node's own space, y upwards, origin at the bottom-left of the
// margin box. Building one needs a current GL context (the background quad).
class NodeUI : public NodeBulletBody {
public:
	static constexpr int32_t RENDER_MODE_DIRECT = 0;
	static constexpr int32_t RENDER_MODE_TEXTURE = 1;

	// Owned; the node's mouse events, delivered at its next update.
	fern::EventManager* eventManager;
	// The node builds a collider and produces mouse events.
	bool mouseEnabled;
	UIUnit marginLeft;
	UIUnit marginRight;
	UIUnit marginBottom;
	UIUnit marginTop;
	UIUnit paddingLeft;
	UIUnit paddingRight;
	UIUnit paddingBottom;
	UIUnit paddingTop;
	Mouse* mouse;
	bool isHovered = false;
	bool isDown = false;
	// In the node's tree; holds one wrapping Transform per child.
	Transform* contents;
	UIUnit width;
	UIUnit height;
	// The background's tint, stored as colour - 1 (the tint is added to a white quad).
	glm::vec3 bgColor{0.0f, 0.0f, 0.0f};
	float bgAlpha = 1.0f;
	NodeUI* parent = nullptr;
	// In the node's tree: a unit square from (0, 0) to (1, 1) under a wrapper that scales it.
	Plane* background;
	// Render-to-texture objects, made on first need and owned (the texture through the quad).
	OrthographicCamera* renderCamera = nullptr;
	StandardFrameBuffer* renderFrameBuffer = nullptr;
	FBOTexture* renderTexture = nullptr;
	MeshEntity* texturePlane = nullptr;
	// 1: pixel and ratio sizes include margins and paddings; 0: they are the content size.
	int32_t boxSizing = 1;
	// The picking ray hit the node; consumed by its next update.
	bool mouseHit = false;
	Transform* marginTransform;
	Transform* paddingTransform;
	float textureAlpha = 1.0f;
	// The node's look changed since it was last drawn.
	bool renderDirty = false;
	// Sizes and placement are recomputed at the next update.
	bool layoutDirty = true;
	int32_t renderMode = RENDER_MODE_DIRECT;

	// Shared by every node, made by the first one (the collider mesh by the first collider) and
	// given back together by releaseShared at engine teardown.
	static ComponentShaderBase* bgShader;
	static ShaderComponentTint* bgShaderTint;
	static ShaderComponentAlpha* bgShaderAlpha;
	static TriMesh* colliderMesh;

	NodeUI(BulletWorld* world, bool mouseEnabled);
	~NodeUI() override;

	virtual void onMouseDown();
	virtual void onMouseUp();
	virtual void onClick();
	virtual void onMouseIn();
	virtual void onMouseOut();

	// Resolves both axes, sizes the background and places the contents.
	virtual void autoResize();

	// Below 0 automatic, up to FLT_EPSILON 0, up to 1.00001 a ratio of the nearest ancestor whose
	// length on that axis is not automatic, above that pixels. Nothing is resolved here.
	virtual void setPaddingLeft(float v);
	virtual void setPaddingRight(float v);
	virtual void setPaddingTop(float v);
	virtual void setPaddingBottom(float v);
	virtual void setPadding(float left, float right, float bottom, float top);
	virtual void setPadding(float horizontal, float vertical);
	virtual void setPadding(float all);

	virtual void setRationalWidth(float ratio, NodeUI* of);
	virtual void setRationalHeight(float ratio, NodeUI* of);
	// With boxSizing 1 the pixels include the node's margins and paddings.
	virtual void setPixelWidth(float px);
	virtual void setPixelHeight(float px);
	virtual void setAutoWidth();
	virtual void setAutoHeight();
	// A ratio of the node's own other length.
	virtual void setSquareWidth(float ratio);
	virtual void setSquareHeight(float ratio);

	// Resolve the node's ratio and automatic lengths on one axis, then its descendants'.
	virtual void resolveHorizontal();
	virtual void resolveVertical();

	virtual void setBackgroundColour(float r, float g, float b, float a);

	// Draws the subtree into the node's texture and returns it. Under 1 x 1 nothing is drawn and
	// the last texture, or null, is returned.
	virtual FBOTexture* renderToTexture(RenderOptions* renderOptions);
	// The quad that shows the texture, made when absent.
	virtual MeshEntity* getTexturePlane();

	virtual float getOuterWidth(bool withPadding, bool withMargin);
	virtual float getWidth();
	virtual float getOuterHeight(bool withPadding, bool withMargin);
	virtual float getHeight();

	// Puts the child under a new wrapping Transform in `contents` and returns the wrapper. With
	// `invalidate`, this node's existing subtree is marked dirty first.
	virtual Transform* addChild(NodeUI* child, bool invalidate);
	// Takes the child and its wrapper out (the child is not deleted). -1 when it is not a child.
	virtual int removeChild(NodeUI* child, bool invalidate);
	// Calls f on every descendant, children before parents, and on this node when asked.
	virtual void applyToTree(const std::function<void(NodeUI*)>& f, bool includeSelf);

	// The widest (tallest) child's outer length, 0 without children.
	virtual float getContentsWidth();
	virtual float getContentsHeight();
	virtual void repositionContents();

	// Margins are not virtual; right and top margins stay 0 pixels.
	void setMarginLeft(float v);
	void setMarginBottom(float v);

	static void markDirty(NodeUI* node);
	void invalidateLayout();
	// Whether the node or a visible descendant is dirty; a dirty descendant marks this node.
	bool propagateDirty();

	// Rebuilds the collider from the background's rectangle in layer space.
	void updateCollider();

	void update(Step* step) override;
	void setVisible(bool visible) override;
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void renderDirect(MatrixStack* matrixStack, RenderOptions* renderOptions);
	// The quad with the node's texture, drawn again first when dirty; nothing while there is no
	// texture yet. The offscreen pass restores the framebuffer binding, the viewport, the depth
	// test and the clear colour (see render/GLState.h).
	void renderTextured(MatrixStack* matrixStack, RenderOptions* renderOptions);
	void load() override;
	void unload() override;
	// Moves the node's wrapper; no rigid body is involved.
	void moveBodyOrigin(float x, float y, float z, bool relative) override;

	// Engine teardown: gives back the shared shader and collider mesh.
	static void releaseShared();

protected:
	void updateSelf(Step* step);
	void resolveChildrenHorizontal();
	void resolveChildrenVertical();
	// The NodeUI in each wrapper of `contents`, in order; other entries are skipped.
	std::vector<NodeUI*> uiChildren();
	// Drops the render-to-texture objects; they are made again when next needed.
	void deleteRenderObjects();

private:
	// The offscreen pass of renderToTexture, at outer size w x h (at least 1 x 1), whole pixels
	// pixelWidth x pixelHeight.
	// The camera and the frame buffer, made when absent.
	void makeRenderTarget(float w, float h);
	void placeTextureQuad(float w, float h);
	// A new size reloads the frame buffer and drops the texture made at the old one.
	void fitRenderTarget(float w, float h, int pixelWidth, int pixelHeight);
	void drawIntoRenderTarget(float w, float h, int pixelWidth, int pixelHeight);
	// The frame buffer's picture into the quad's texture: read back into the existing one, or a
	// new one over the frame buffer.
	void updateRenderTexture(int pixelWidth, int pixelHeight);

	void applyMouseEnabled();
	void mouseStep();
	// The nearest ancestor whose width (height) is not automatic, or the topmost one.
	UIUnit* horizontalReference();
	UIUnit* verticalReference();
	// That ancestor's `length` (width or height); null without a parent.
	UIUnit* sizedAncestorLength(UIUnit NodeUI::*length);
};
