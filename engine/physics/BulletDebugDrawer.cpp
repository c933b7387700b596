/*
 * Collects Bullet's debug-draw callbacks into one interleaved vertex list split into batches, then
 * uploads and draws them in one pass. render sets the matrix stack and options, empties the lists
 * and lets the world call drawLine, drawSphere, drawTriangle and drawContactPoint, which append
 * only while the matrix stack is set. drawCollected streams the vertices to a vertex array and
 * buffer made on first use, and issues one draw per batch.
 */
#include "physics/BulletDebugDrawer.h"

#include "core/RenderOptions.h"
#include "render/ComponentShaderBase.h"
#include "render/DepthTestOff.h"
#include "render/GLState.h"
#include "render/LineWidthOverride.h"
#include "render/MeshInterface.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

BulletDebugDrawer::BulletDebugDrawer(btDiscreteDynamicsWorld* worldIn) : debugMode(0), world(worldIn) {
	shader = makeTexturedShader("Bullet Debug Drawer shader");
	// Loaded at once, so the constructor needs a current GL context.
	shader->load();
}

BulletDebugDrawer::~BulletDebugDrawer() {
	// The world would call back into freed memory at its next debug draw.
	if (world != nullptr && world->getDebugDrawer() == this) {
		world->setDebugDrawer(nullptr);
	}
	deleteBuffers();
	NodeResource::release(shader);
}

void BulletDebugDrawer::deleteBuffers() {
	// Only names that the current context still knows as a buffer or vertex array are deleted.
	// Both are zeroed so the next drawCollected generates new ones.
	if (vbo != 0 && glIsBuffer(vbo) == GL_TRUE) {
		glDeleteBuffers(1, &vbo);
	}
	if (vao != 0 && glIsVertexArray(vao) == GL_TRUE) {
		glDeleteVertexArrays(1, &vao);
	}
	vbo = 0;
	vao = 0;
}

void BulletDebugDrawer::beginPrimitive(GLenum mode) {
	const GLint first = static_cast<GLint>(vertices.size());
	// Separate lines and triangles can share one draw call because each primitive stands alone; a
	// quad strip would join onto the previous strip, so each strip gets its own batch. For
	// example, three drawLine calls give one GL_LINES batch of 6 vertices, and a sphere adds six
	// strip batches of 12.
	const bool joinable = mode == GL_LINES || mode == GL_TRIANGLES;
	if (joinable && !batches.empty() && batches.back().mode == mode) {
		return;
	}
	batches.push_back(Batch{mode, first, 0});
}

void BulletDebugDrawer::addVertex(const btVector3& position, const btVector3& color, float alpha,
	const btVector3& normal) {
	vertices.emplace_back(position.x(), position.y(), position.z(), color.x(), color.y(), color.z(), alpha,
		normal.x(), normal.y(), normal.z(), 0.0f, 0.0f);
	// Relies on beginPrimitive having run first, so that a batch exists to grow.
	batches.back().count += 1;
}

void BulletDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
	const btVector3& toColor) {
	// Only a draw in progress has matrices to draw with.
	if (matrixStack == nullptr) {
		return;
	}
	const btVector3 noNormal(0.0f, 0.0f, 0.0f);
	beginPrimitive(GL_LINES);
	addVertex(from, fromColor, 1.0f, noNormal);
	addVertex(to, toColor, 1.0f, noNormal);
}

void BulletDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
	drawLine(from, to, color, color);
}

void BulletDebugDrawer::drawSphere(const btVector3& p, btScalar radius, const btVector3& color) {
	if (matrixStack == nullptr) {
		return;
	}
	// Six bands of six vertex pairs, placed around p here: the shader knows no GL matrix stack.
	const int lats = 5;
	const int longs = 5;
	const double pi = 3.14159265358979323846;
	for (int i = 0; i <= lats; ++i) {
		const double lat0 = pi * (static_cast<double>(i - 1) / lats - 0.5);
		const double lat1 = pi * (static_cast<double>(i) / lats - 0.5);
		beginPrimitive(GL_QUAD_STRIP);
		for (int j = 0; j <= longs; ++j) {
			const double lng = 2.0 * pi * static_cast<double>(j - 1) / longs;
			const btVector3 v0(static_cast<btScalar>(radius * std::cos(lat0) * std::cos(lng)),
				static_cast<btScalar>(radius * std::cos(lat0) * std::sin(lng)),
				static_cast<btScalar>(radius * std::sin(lat0)));
			const btVector3 v1(static_cast<btScalar>(radius * std::cos(lat1) * std::cos(lng)),
				static_cast<btScalar>(radius * std::cos(lat1) * std::sin(lng)),
				static_cast<btScalar>(radius * std::sin(lat1)));
			// The offset from the centre doubles as the vertex normal; it is not normalised, so
			// its length is the radius.
			addVertex(p + v0, color, 1.0f, v0);
			addVertex(p + v1, color, 1.0f, v1);
		}
	}
}

void BulletDebugDrawer::drawTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
	const btVector3& color, btScalar alpha) {
	if (matrixStack == nullptr) {
		return;
	}
	btVector3 n = (b - a).cross(c - a);
	// A degenerate triangle has no normal; a zero one keeps NaN out of the buffer.
	n = n.fuzzyZero() ? btVector3(0.0f, 0.0f, 0.0f) : n.normalized();
	beginPrimitive(GL_TRIANGLES);
	addVertex(a, color, alpha, n);
	addVertex(b, color, alpha, n);
	addVertex(c, color, alpha, n);
}

void BulletDebugDrawer::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
	const btVector3& color) {
	// The line runs from the point along the normal and is as long as the normal vector.
	drawLine(point, point + normal, color);
}

void BulletDebugDrawer::reportErrorWarning(const char* text) {
	std::printf("%s\n", text);
}

void BulletDebugDrawer::draw3dText(const btVector3& location, const char*) {
	glRasterPos3f(location.x(), location.y(), location.z());
}

void BulletDebugDrawer::setDebugMode(int mode) {
	debugMode = mode;
}

int BulletDebugDrawer::getDebugMode() const {
	return debugMode;
}

void BulletDebugDrawer::render(MatrixStack* matrixStackIn, RenderOptions* renderOptionsIn) {
	if (!visible) {
		return;
	}
	matrixStack = matrixStackIn;
	renderOptions = renderOptionsIn;
	// The shader is recorded in the options and made current before the world's callbacks run; it
	// stays current after render.
	renderOptions->shader = shader;
	glUseProgram(static_cast<GLuint>(shader->programId));

	// Every frame starts empty, so only what the world reports during this render is drawn.
	vertices.clear();
	batches.clear();
	if (world != nullptr) {
		world->debugDrawWorld();
	}
	// Mode 0 (most frames) collects nothing: the line width, the depth test and the uniforms
	// are then left alone.
	if (!vertices.empty()) {
		drawCollected();
	}

	// Cleared so that callbacks arriving outside render append nothing.
	matrixStack = nullptr;
	renderOptions = nullptr;
}

void BulletDebugDrawer::drawCollected() {
	// Wide lines without depth make the colliders readable over everything; both are put back for
	// the rest of the frame.
	const DepthTestOff depthTest;
	const LineWidthOverride lines(2.5f);
	shader->clean(matrixStack, renderOptions, this);
	// The caller's vertex array and array buffer are saved here and bound again after the draws.
	const GLuint savedVao = currentBinding(GL_VERTEX_ARRAY_BINDING);
	const GLuint savedArrayBuffer = currentBinding(GL_ARRAY_BUFFER_BINDING);
	if (vao == 0) {
		glGenVertexArrays(1, &vao);
		glGenBuffers(1, &vbo);
	}
	glBindBuffer(GL_ARRAY_BUFFER, vbo);
	// The whole list is uploaded every frame as stream data, replacing the previous contents.
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
		GL_STREAM_DRAW);
	const GLsizei stride = static_cast<GLsizei>(sizeof(Vertex));
	// Each attribute reads its field from the interleaved Vertex, one vertex every sizeof(Vertex)
	// bytes.
	bindVertexAttribute(shader->positionLocation, 3, offsetof(Vertex, x), vao, vbo, stride);
	bindVertexAttribute(shader->colorLocation, 4, offsetof(Vertex, red), vao, vbo, stride);
	bindVertexAttribute(shader->normalsLocation, 3, offsetof(Vertex, nx), vao, vbo, stride);

	glBindVertexArray(vao);
	for (const Batch& batch : batches) {
		glDrawArrays(batch.mode, batch.first, batch.count);
	}
	glBindVertexArray(savedVao);
	glBindBuffer(GL_ARRAY_BUFFER, savedArrayBuffer);
}

void BulletDebugDrawer::load() {
	shader->load();
	Entity::load();
}

void BulletDebugDrawer::unload() {
	shader->unload();
	// With vao back at zero, the next frame that draws creates the buffers again.
	deleteBuffers();
	Entity::unload();
}
