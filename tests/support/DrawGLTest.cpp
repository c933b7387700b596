/*
 * Drawing fixtures and helpers for render tests. DrawGLTest keeps a matrix stack and render
 * options that draw() hands to a node. LitGLTest adds lights and a shader that it owns and frees.
 * The free functions render a frame, add a pixel camera, resize a target, or read uniforms back
 * from a program.
 */
#include "DrawGLTest.h"

#include "core/NodeRenderable.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/FrameBufferInterface.h"
#include "render/Light.h"
#include "render/OrthographicCamera.h"

void DrawGLTest::clearTo(float red, float green, float blue) {
	glClearColor(red, green, blue, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawGLTest::draw(NodeRenderable* node, Shader* shader) {
	// The shader is stored in the options, so it stays set for later uses of the same options.
	options.shader = shader;
	node->render(&stack, &options);
}

void LitGLTest::useLitShader(ComponentShaderBase* loaded) {
	shader = loaded;
	options.lights = &lights;
	options.shader = shader;
	// A program id of 0 means no linked program. Location -1 means the lights' count uniform is
	// absent or unused.
	ASSERT_GT(shader->programId, 0);
	ASSERT_NE(shader->numLightsLocation, -1);
}

void LitGLTest::refreshLights() {
	// Flags the lights as changed and makes the program current before clean() runs with the
	// fixture's stack and options.
	shader->lightsDirty = true;
	glUseProgram(static_cast<GLuint>(shader->programId));
	shader->clean(&stack, &options, nullptr);
}

void LitGLTest::tearDownGL() {
	for (Light* light : lights) {
		delete light;
	}
	// The fixture owns the lights and the shader. They are freed before the base teardown, while
	// the context still exists.
	if (shader != nullptr) {
		shader->unload();
		delete shader;
	}
	DrawGLTest::tearDownGL();
}

void renderFrame(NodeRenderable* node, int width, int height) {
	renderFrame([node](MatrixStack* stack, RenderOptions* options) { node->render(stack, options); }, width, height);
}

void renderFrame(const std::function<void(MatrixStack*, RenderOptions*)>& draw, int width, int height) {
	glViewport(0, 0, width, height);
	MatrixStack stack;
	RenderOptions options;
	// GL's viewport and the options carry the same rectangle.
	options.viewport = {0, 0, width, height};
	draw(&stack, &options);
}

OrthographicCamera* addPixelCamera(Scene* scene, int width, int height) {
	auto* camera = new OrthographicCamera(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
	scene->childTransform->addChild(camera);
	scene->cameras.push_back(camera);
	scene->activeCamera = camera;
	return camera;
}

void resizeTarget(FrameBufferInterface& target, int width, int height) {
	target.width = width;
	target.height = height;
	target.unload();
	target.load();
}

namespace {

GLuint programOf(const Shader* shader) {
	return static_cast<GLuint>(shader->programId);
}

GLint locationIn(const Shader* shader, const std::string& name) {
	return glGetUniformLocation(programOf(shader), name.c_str());
}

} // namespace

float uniformFloat(const Shader* shader, const std::string& name) {
	// The -99 sentinel remains when the read fails, as for a name with no location.
	float value = -99.0f;
	glGetUniformfv(programOf(shader), locationIn(shader, name), &value);
	return value;
}

glm::vec3 uniformVec3(const Shader* shader, const std::string& name) {
	glm::vec3 value(-99.0f);
	glGetUniformfv(programOf(shader), locationIn(shader, name), &value.x);
	return value;
}

GLint uniformInt(const Shader* shader, const std::string& name) {
	GLint value = -99;
	glGetUniformiv(programOf(shader), locationIn(shader, name), &value);
	return value;
}
