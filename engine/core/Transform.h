#pragma once

#include "core/NodeChild.h"
#include "core/NodeLoadable.h"
#include "core/NodeRenderable.h"
#include "core/NodeUpdatable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

class ComponentShaderBase;
class MeshInterface;

// A node of the scene tree: translation, scale and orientation with cached matrices, and an
// ordered list of children. Meant to have one parent: a second one is reported as an error and
// still appended, and the matrices keep following the first.
class Transform : public virtual NodeChild,
                  public virtual NodeLoadable,
                  public virtual NodeRenderable,
                  public virtual NodeUpdatable {
public:
	glm::vec3 translation{0.0f, 0.0f, 0.0f};
	glm::vec3 scaleVector{1.0f, 1.0f, 1.0f};
	glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};

	bool translationMatrixDirty = true;
	glm::mat4 translationMatrix{1.0f};
	bool scaleMatrixDirty = true;
	glm::mat4 scaleMatrix{1.0f};
	bool orientationMatrixDirty = true;
	glm::mat4 orientationMatrix{1.0f};
	bool orientationScaleMatrixDirty = true;
	glm::mat4 orientationScaleMatrix{1.0f};
	bool modelMatrixDirty = true;
	glm::mat4 modelMatrix{1.0f};

	bool isIdentity = true;
	glm::mat4 cumulativeModelMatrix{1.0f};

	std::vector<NodeChild*> children;

	// Shared axis indicator drawn by every Transform while drawDebug is on.
	static ComponentShaderBase* transformIndicatorShader;
	static MeshInterface* transformIndicatorMesh;

	// The indicator needs a GL context, which many Transforms are built without: it is made on
	// first need (Game::load, or the first debug draw) while a context is current. Returns
	// whether it exists.
	static bool createIndicator();
	// Creates the indicator when missing, loads its shader and mesh and binds the mesh's
	// attributes to the shader (again after every reload).
	static void loadIndicator();
	static void unloadIndicator();
	// Gives back the references taken at creation (engine teardown).
	static void releaseIndicator();

	Transform();
	~Transform() override;

	virtual Transform* addChild(NodeChild* child, bool underNewTransform = true);
	virtual Transform* addChildAtIndex(NodeChild* child, int index, bool underNewTransform = true);
	virtual void removeChildAtIndex(int index);
	virtual int removeChild(NodeChild* child);
	virtual bool hasChild(NodeChild* child);
	virtual bool hasDescendant(NodeChild* child);
	// Debugging hooks with no effect.
	virtual void buildDebugIds() {}
	virtual void buildDebugLabel() {}

	void translate(float x, float y, float z, bool relative = true);
	void translate(const glm::vec3& v, bool relative = true);
	void scale(float x, float y, float z, bool relative = true);
	void scale(const glm::vec3& v, bool relative = true);
	void setOrientation(const glm::quat& newOrientation);

	const glm::mat4& getTranslationMatrix();
	const glm::mat4& getOrientationScaleMatrix();
	const glm::mat4& getModelMatrix();
	const glm::mat4& getCumulativeModelMatrix();

	// Turns toward the orientation of a viewer at `eye` looking at this Transform.
	void lookAt(const glm::vec3& eye, const glm::vec3& up, float factor);

	// Children hang only below Transforms, so a node below this one has it among its ancestors.
	bool holdsInSubtree(NodeChild* node) override;
	void attachParent(Transform* parent) override;
	void markWorldDirty() override;
	void dumpTree(int depth, bool isLast, std::vector<int>* openLevels) override;

	void load() override;
	void unload() override;
	// The axis indicator drawn with drawDebug restores the line width and the options' shader.
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void update(Step* step) override;

private:
	Transform* insertChild(NodeChild* child, int index, bool underNewTransform);
	// Takes the child off this parent and leaves it computing from its new situation.
	void detachChild(NodeChild* child);
	void markOrientationDirty();
	void drawAxisIndicator(MatrixStack* matrixStack, RenderOptions* renderOptions);
};
