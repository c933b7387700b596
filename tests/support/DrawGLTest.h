#pragma once

#include "Compare.h"
#include "GLTest.h"

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

class ComponentShaderBase;
class FrameBufferInterface;
class Light;
class NodeRenderable;
class OrthographicCamera;
class Scene;
class Shader;

// What DrawGLTest::clear() fills the window with.
inline constexpr Pixel CLEAR = BLUE;

// A GL window with what a draw takes: a matrix stack (identity matrices: the window spans -1..1)
// and render options.
class DrawGLTest : public GLTest {
protected:
	MatrixStack stack;
	RenderOptions options;

	// Clears colour and depth, to an opaque colour.
	static void clearTo(float red, float green, float blue);
	// The same, to CLEAR.
	static void clear() { clearTo(0.0f, 0.0f, 1.0f); }
	// Renders the node with the shader named in the options.
	void draw(NodeRenderable* node, Shader* shader);
};

// A drawing fixture with lights: the options carry the test's lights and the shader it draws with,
// which are deleted at the end.
class LitGLTest : public DrawGLTest {
protected:
	std::vector<Light*> lights;
	ComponentShaderBase* shader = nullptr;

	// Names the loaded shader in the options; fails unless it linked with the lights' uniforms.
	void useLitShader(ComponentShaderBase* loaded);
	// The frame loop's once-per-frame light refresh of the shader, which leaves its program current.
	void refreshLights();
	void tearDownGL() override;
};

// Draws the node as a frame of a width x height window does: that viewport, fresh matrices, and
// render options that name it.
void renderFrame(NodeRenderable* node, int width, int height);
// The same for any drawing call: a scene's base-class render, say.
void renderFrame(const std::function<void(MatrixStack*, RenderOptions*)>& draw, int width, int height);

// An orthographic camera over 0..width x 0..height (window pixels), added to the scene as its
// active camera.
OrthographicCamera* addPixelCamera(Scene* scene, int width, int height);

// Rebuilds a framebuffer's objects at another size.
void resizeTarget(FrameBufferInterface& target, int width, int height);

// An active uniform's value as the program holds it (reading one the program lacks is a GL error,
// which the fixture's end reports).
float uniformFloat(const Shader* shader, const std::string& name);
glm::vec3 uniformVec3(const Shader* shader, const std::string& name);
GLint uniformInt(const Shader* shader, const std::string& name);
