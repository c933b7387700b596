/*
 * Holds a node's children and its translation, orientation and scale, caching each matrix behind
 * its own dirty flag. Moving a Transform marks its subtree dirty, and getCumulativeModelMatrix
 * rebuilds lazily along the primary-parent chain. update, load, unload and render pass down the
 * children list; render brackets the children with a push and a pop on the matrix stack. A shared
 * axis indicator, built on demand, is drawn while drawDebug is set.
 */
#include "core/Transform.h"

#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/NodeResource.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "render/ComponentShaderBase.h"
#include "render/LineWidthOverride.h"
#include "render/MeshInterface.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

// Shared by all Transforms; created by createIndicator and given back by releaseIndicator.
ComponentShaderBase* Transform::transformIndicatorShader = nullptr;
MeshInterface* Transform::transformIndicatorMesh = nullptr;

Transform::Transform() {
	asTransform = this;
}

Transform::~Transform() {
	// Each child is popped before it is released or deleted, so the list never holds a child that
	// is being destroyed.
	while (!children.empty()) {
		NodeChild* child = children.back();
		children.pop_back();
		if (child->asResource != nullptr) {
			// Shared resources outlive this Transform: drop the back-pointer before letting go.
			child->detachParent(this);
			NodeResource::release(child->asResource);
		} else {
			delete child;
		}
	}
}

Transform* Transform::insertChild(NodeChild* child, int index, bool underNewTransform) {
	// For a Transform child this is true when this is the child or lies below it.
	if (child->holdsInSubtree(this)) {
		logError("Cannot parent a node to one of it's ancestors");
		// Attaching (itself included) would make a cycle that update and render would follow forever.
		return nullptr;
	}
	if (underNewTransform) {
		// The wrapper takes the child and goes in at the index, and it is returned so the caller
		// can place it.
		Transform* wrapper = new Transform();
		wrapper->addChild(child, false);
		index = std::clamp(index, 0, static_cast<int>(children.size()));
		children.insert(children.begin() + index, wrapper);
		wrapper->attachParent(this);
		return wrapper;
	}
	// Removing first turns a re-add into a move: with children a, b, c, adding a at index 2 gives
	// b, c, a.
	removeChild(child);
	index = std::clamp(index, 0, static_cast<int>(children.size()));
	children.insert(children.begin() + index, child);
	child->attachParent(this);
	return nullptr;
}

Transform* Transform::addChild(NodeChild* child, bool underNewTransform) {
	// Appends: the index is clamped to the list as it is after any earlier entry is removed.
	return insertChild(child, std::numeric_limits<int>::max(), underNewTransform);
}

Transform* Transform::addChildAtIndex(NodeChild* child, int index, bool underNewTransform) {
	if (index < 0) {
		// Negative indices count from the end: -1 with three children gives 2, before the last.
		// The offset uses the size before any removal, and a value still negative clamps to 0.
		index += static_cast<int>(children.size());
	}
	return insertChild(child, index, underNewTransform);
}

void Transform::removeChildAtIndex(int index) {
	if (index < 0 || index >= static_cast<int>(children.size())) {
		return;
	}
	NodeChild* child = children[index];
	children.erase(children.begin() + index);
	detachChild(child);
}

int Transform::removeChild(NodeChild* child) {
	// Searches from the back, so the child's last entry is removed; returns its index, or -1 when
	// absent.
	for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
		if (children[i] == child) {
			children.erase(children.begin() + i);
			detachChild(child);
			return i;
		}
	}
	return -1;
}

void Transform::detachChild(NodeChild* child) {
	child->detachParent(this);
	// detachParent marks nothing; the matrices cached under this parent are stale now.
	child->markWorldDirty();
}

bool Transform::hasChild(NodeChild* child) {
	if (child == nullptr) {
		return false;
	}
	return std::find(children.begin(), children.end(), child) != children.end();
}

bool Transform::hasDescendant(NodeChild* child) {
	if (child == nullptr) {
		return false;
	}
	if (hasChild(child)) {
		return true;
	}
	for (NodeChild* c : children) {
		// Only Transforms are searched further down; a leaf child holds nothing.
		if (c->asTransform != nullptr && c->asTransform->hasDescendant(child)) {
			return true;
		}
	}
	return false;
}

void Transform::translate(float x, float y, float z, bool relative) {
	translate(glm::vec3(x, y, z), relative);
}

void Transform::translate(const glm::vec3& v, bool relative) {
	translation = relative ? translation + v : v;
	translationMatrixDirty = true;
	modelMatrixDirty = true;
	// Every change here clears isIdentity, which lets render skip the multiply for an untouched
	// Transform.
	isIdentity = false;
	markWorldDirty();
}

void Transform::scale(float x, float y, float z, bool relative) {
	scale(glm::vec3(x, y, z), relative);
}

void Transform::scale(const glm::vec3& v, bool relative) {
	// Relative scaling multiplies per axis: (2, 2, 2) followed by (0.5, 1, 1) gives (1, 2, 2).
	scaleVector = relative ? scaleVector * v : v;
	scaleMatrixDirty = true;
	orientationScaleMatrixDirty = true;
	modelMatrixDirty = true;
	isIdentity = false;
	markWorldDirty();
}

void Transform::markOrientationDirty() {
	orientationMatrixDirty = true;
	orientationScaleMatrixDirty = true;
	modelMatrixDirty = true;
	isIdentity = false;
	markWorldDirty();
}

void Transform::setOrientation(const glm::quat& newOrientation) {
	orientation = newOrientation;
	markOrientationDirty();
}

const glm::mat4& Transform::getTranslationMatrix() {
	if (translationMatrixDirty) {
		translationMatrix = glm::translate(glm::mat4(1.0f), translation);
		translationMatrixDirty = false;
	}
	return translationMatrix;
}

const glm::mat4& Transform::getOrientationScaleMatrix() {
	if (orientationScaleMatrixDirty) {
		if (scaleMatrixDirty) {
			scaleMatrix = glm::scale(glm::mat4(1.0f), scaleVector);
			scaleMatrixDirty = false;
		}
		if (orientationMatrixDirty) {
			orientationMatrix = glm::mat4_cast(orientation);
			orientationMatrixDirty = false;
		}
		// Scale applies first, then rotation; getModelMatrix puts translation last, as T * R * S.
		orientationScaleMatrix = orientationMatrix * scaleMatrix;
		orientationScaleMatrixDirty = false;
	}
	return orientationScaleMatrix;
}

const glm::mat4& Transform::getModelMatrix() {
	if (modelMatrixDirty) {
		modelMatrix = getTranslationMatrix() * getOrientationScaleMatrix();
		modelMatrixDirty = false;
	}
	return modelMatrix;
}

const glm::mat4& Transform::getCumulativeModelMatrix() {
	if (worldPositionDirty) {
		if (parents.empty()) {
			// A root's cumulative matrix is its model matrix; clearing the flag lets a later
			// move mark the subtree dirty again.
			cumulativeModelMatrix = getModelMatrix();
		} else {
			// The parent's matrix goes on the left, so it applies after this one: without rotation
			// or scale, a parent at (5, 0, 0) and this at (1, 0, 0) give (6, 0, 0).
			cumulativeModelMatrix = parents[0]->getCumulativeModelMatrix() * getModelMatrix();
		}
		worldPositionDirty = false;
	}
	return cumulativeModelMatrix;
}

void Transform::lookAt(const glm::vec3& eye, const glm::vec3& up, float factor) {
	// The target is what computeWorldPosition reports for a child placed directly under this; the
	// probe's parents are cleared before it goes out of scope.
	Transform probe;
	probe.parents.push_back(this);
	glm::vec3 target = probe.computeWorldPosition(0);
	probe.parents.clear();

	glm::mat4 view = glm::transpose(glm::lookAt(eye, target, up));
	// Transposing inverts the view's rotation part; slerp then blends, with factor 0 keeping the
	// old orientation and 1 taking the new one.
	glm::quat q = glm::quat_cast(glm::mat3(view));
	orientation = glm::slerp(orientation, q, factor);
	markOrientationDirty();
}

bool Transform::holdsInSubtree(NodeChild* node) {
	// Besides the node itself, anything below this Transform counts, found by walking up from the
	// node.
	return node == this || (node != nullptr && node->isDescendantOf(this));
}

void Transform::attachParent(Transform* parent) {
	// The error is logged, but the parent is still added.
	if (!parents.empty()) {
		logError("Transform should never have more than one parent");
	}
	parents.push_back(parent);
	markWorldDirty();
}

void Transform::markWorldDirty() {
	// A dirty Transform had its subtree marked when it became dirty, so the walk stops here
	// instead of reaching every descendant again on each move.
	if (worldPositionDirty) {
		return;
	}
	worldPositionDirty = true;
	for (NodeChild* child : children) {
		child->markWorldDirty();
	}
}

void Transform::dumpTree(int depth, bool isLast, std::vector<int>* openLevels) {
	dumpLine(depth, isLast, openLevels);
	// openLevels must be non-null unless isLast; a node that is not last keeps its depth open, so
	// the lines below it draw the continuation mark.
	if (!isLast) {
		openLevels->push_back(depth);
	}
	for (size_t i = 0; i < children.size(); ++i) {
		children[i]->dumpTree(depth + 1, i + 1 == children.size(), openLevels);
	}
	if (!isLast) {
		openLevels->pop_back();
	}
}

void Transform::load() {
	for (NodeChild* child : children) {
		// Children load before this one's flag is set; unload follows the same order.
		if (child->asLoadable != nullptr) {
			child->asLoadable->load();
		}
	}
	NodeLoadable::load();
}

void Transform::unload() {
	for (NodeChild* child : children) {
		if (child->asLoadable != nullptr) {
			child->asLoadable->unload();
		}
	}
	NodeLoadable::unload();
}

void Transform::update(Step* step) {
	// The count is read again each time: children appended during the pass are updated too.
	for (size_t i = 0; i < children.size(); ++i) {
		if (children[i]->asUpdatable != nullptr) {
			children[i]->asUpdatable->update(step);
		}
	}
}

void Transform::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!visible) {
		return;
	}
	// The push and the pop keep this model matrix from reaching siblings; the indicator is drawn
	// in this Transform's space.
	matrixStack->pushMatrix();
	if (!isIdentity) {
		matrixStack->applyMatrix(getModelMatrix());
	}
	for (NodeChild* child : children) {
		if (child->asRenderable != nullptr) {
			child->asRenderable->render(matrixStack, renderOptions);
		}
	}
	if (drawDebug) {
		drawAxisIndicator(matrixStack, renderOptions);
	}
	matrixStack->popMatrix();
}

void Transform::drawAxisIndicator(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!createIndicator()) {
		return;
	}
	if (!transformIndicatorShader->loaded || !transformIndicatorMesh->loaded) {
		// Drawn before Game::load (or after an unload): an unlinked program would draw nothing
		// sensible and unbound attributes would place every vertex at the origin.
		loadIndicator();
	}
	// The indicator's shader replaces the current one only for this draw, and the line width is
	// overridden only around it.
	Shader* previousShader = renderOptions->shader;
	renderOptions->shader = transformIndicatorShader;
	{
		const LineWidthOverride lines(5.0f);
		transformIndicatorMesh->render(matrixStack, renderOptions);
	}
	renderOptions->shader = previousShader;
}

bool Transform::createIndicator() {
	if (transformIndicatorShader != nullptr && transformIndicatorMesh != nullptr) {
		return true;
	}
	// Without a current GL context nothing is built, and the indicator is skipped.
	if (glfwGetCurrentContext() == nullptr) {
		return false;
	}
	if (transformIndicatorShader == nullptr) {
		ComponentShaderBase* shader = makeTexturedShader("Transform Indicator Shader");
		shader->load();
		transformIndicatorShader = shader;
	}
	if (transformIndicatorMesh == nullptr) {
		auto* mesh = new MeshInterface(GL_LINES, true);
		// Red x, green y, blue z, each from the origin to 1.
		mesh->vertices = {
			Vertex(0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0),
			Vertex(1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0),
			Vertex(0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0),
			Vertex(0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0),
			Vertex(0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0),
			Vertex(0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0),
		};
		mesh->indices = {0, 1, 2, 3, 4, 5};
		mesh->dirty = true;
		mesh->bindVertexAttributes(transformIndicatorShader);
		// The count taken here is the one releaseIndicator gives back.
		mesh->referenceCount += 1;
		mesh->name = "Transform Indicator";
		transformIndicatorMesh = mesh;
	}
	return true;
}

void Transform::loadIndicator() {
	if (!createIndicator()) {
		return;
	}
	transformIndicatorShader->load();
	transformIndicatorMesh->load();
	// Attributes are bound again after both loads, so the mesh refers to the shader as it is
	// loaded now.
	transformIndicatorMesh->bindVertexAttributes(transformIndicatorShader);
}

void Transform::unloadIndicator() {
	// Without a context there are no GL objects to give back.
	if (glfwGetCurrentContext() == nullptr) {
		return;
	}
	if (transformIndicatorMesh != nullptr) {
		transformIndicatorMesh->unload();
	}
	if (transformIndicatorShader != nullptr) {
		transformIndicatorShader->unload();
	}
}

void Transform::releaseIndicator() {
	NodeResource::release(transformIndicatorMesh);
	// The pointers are cleared so that a later draw builds a new indicator.
	transformIndicatorMesh = nullptr;
	NodeResource::release(transformIndicatorShader);
	transformIndicatorShader = nullptr;
}
