#pragma once

#include "core/Entity.h"
#include "render/Vertex.h"

#include <GL/glew.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <vector>

class ComponentShaderBase;
class MatrixStack;
class RenderOptions;

// Draws a dynamics world's debug view (colliders, contacts) when rendered in the scene. Bullet's
// callbacks are collected with their colours during render and drawn through the drawer's own
// shader at the end, because a "#version 150" program sees only its own attributes: immediate-mode
// colours and matrix calls would not reach it. The constructor needs a current GL context.
class BulletDebugDrawer : public btIDebugDraw, public Entity {
public:
	// Bullet's debug-mode bits (1 wireframe, 0x4000 normals, ...); 0 draws nothing.
	int32_t debugMode;
	// Not owned; cleared by the BulletWorld destructor when the world goes first.
	btDiscreteDynamicsWorld* world;
	// Set only while render runs.
	MatrixStack* matrixStack = nullptr;
	RenderOptions* renderOptions = nullptr;
	// One reference held.
	ComponentShaderBase* shader;

	explicit BulletDebugDrawer(btDiscreteDynamicsWorld* world);
	// Uninstalls itself from the world it is installed in.
	~BulletDebugDrawer() override;

	void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
		const btVector3& toColor) override;
	void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
	void drawSphere(const btVector3& p, btScalar radius, const btVector3& color) override;
	using btIDebugDraw::drawSphere;
	void drawTriangle(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& color,
		btScalar alpha) override;
	using btIDebugDraw::drawTriangle;
	void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
		const btVector3& color) override;
	// Writes the text and a line break to the standard output.
	void reportErrorWarning(const char* text) override;
	// Only sets the raster position; no text is drawn.
	void draw3dText(const btVector3& location, const char* text) override;
	void setDebugMode(int mode) override;
	int getDebugMode() const override;

	// Restores the line width, the depth test and the vertex and array-buffer bindings; leaves its
	// program current (see render/GLState.h).
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

private:
	// A run of collected vertices drawn with one mode.
	struct Batch {
		GLenum mode;
		GLint first;
		GLsizei count;
	};
	std::vector<Vertex> vertices;
	std::vector<Batch> batches;
	GLuint vao = 0;
	GLuint vbo = 0;

	// Starts a new batch unless the last one has the same mode and can simply grow.
	void beginPrimitive(GLenum mode);
	void addVertex(const btVector3& position, const btVector3& color, float alpha, const btVector3& normal);
	// Draws what the world asked for, with wide lines and no depth test for the draw only.
	void drawCollected();
	void deleteBuffers();
};
