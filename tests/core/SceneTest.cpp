/*
 * Tests Scene: stepping the active camera through its camera list, and one render pass. That pass
 * sets depth, blend and alpha state from RenderOptions, hands the scene's lights down, clears each
 * light's dirty flag and draws with the active camera's projection. MatrixProbe records the
 * projection and light list it receives. The render test runs under the GLTest fixture, whose
 * WIDTH and HEIGHT size the viewport.
 */
#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/PointLight.h"
#include "render/OrthographicCamera.h"
#include "GLTest.h"
#include "LogCapture.h"

namespace {

class MatrixProbe : public virtual NodeChild, public virtual NodeRenderable {
public:
	// Copies the projection and the light-list pointer so a test can compare them with the
	// scene's.
	void render(MatrixStack* stack, RenderOptions* options) override {
		projection = stack->projection;
		lights = options->lights;
		++renders;
	}
	glm::mat4 projection{0.0f};
	std::vector<Light*>* lights = nullptr;
	int renders = 0;
};

class SceneTest : public GLTest {};

} // namespace

TEST(SceneCameras, CycleCameraWrapsAround) {
	Scene scene(nullptr);
	auto* a = new OrthographicCamera(0, 1, 0, 1, -1, 1);
	auto* b = new OrthographicCamera(0, 2, 0, 2, -1, 1);
	auto* c = new OrthographicCamera(0, 3, 0, 3, -1, 1);
	// Each camera goes both into the tree and into cameras; cycleCamera walks only the list.
	for (Camera* camera : {a, b, c}) {
		scene.childTransform->addChild(camera);
		scene.cameras.push_back(camera);
	}
	// With no active camera nothing changes; from a, the steps go to b, then c, then back to a.
	scene.cycleCamera();
	EXPECT_EQ(scene.activeCamera, nullptr) << "no active camera in the list: nothing changes";
	scene.activeCamera = a;
	scene.cycleCamera();
	EXPECT_EQ(scene.activeCamera, b);
	scene.cycleCamera();
	EXPECT_EQ(scene.activeCamera, c);
	scene.cycleCamera();
	EXPECT_EQ(scene.activeCamera, a);
}

TEST_F(SceneTest, RenderSetsStateUsesTheActiveCameraAndClearsLightFlags) {
	Scene scene(nullptr);
	auto* probe = new MatrixProbe();
	scene.childTransform->addChild(probe, false);
	auto* light = new PointLight(glm::vec3(1.0f), 0.0f, 0.0f, 0.0f);
	scene.childTransform->addChild(light);
	scene.lights.push_back(light);
	ASSERT_TRUE(light->lightDirty);

	{
		LogCapture log;
		MatrixStack stack;
		RenderOptions options;
		options.alphaEnabled = false;
		options.depthEnabled = false;
		glEnable(GL_DEPTH_TEST);
		glEnable(GL_ALPHA_TEST);
		// Without a camera, render warns once but still draws the tree; the false flags in options
		// turn depth and alpha test off, lights are handed down and lose their dirty flag, and the
		// stack ends balanced.
		scene.render(&stack, &options);
		EXPECT_EQ(log.count(LogLevel::Warning, "No active camera; scene cannot be rendered."), 1);
		EXPECT_EQ(probe->renders, 1) << "the tree is drawn all the same";
		EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
		EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
		EXPECT_EQ(probe->lights, &scene.lights);
		EXPECT_FALSE(light->lightDirty);
		EXPECT_TRUE(stack.saved.empty());
	}

	auto* camera = new OrthographicCamera(0, 64, 0, 64, -1, 1);
	scene.childTransform->addChild(camera);
	scene.cameras.push_back(camera);
	scene.activeCamera = camera;
	LogCapture log;
	MatrixStack stack;
	RenderOptions options;
	options.viewport = {0, 0, WIDTH, HEIGHT};
	// With a camera and viewport, the probe sees the camera's projection for WIDTH by HEIGHT, and
	// render enables depth test with LEQUAL, blending with source alpha and one minus source
	// alpha, and alpha test.
	scene.render(&stack, &options);
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	EXPECT_EQ(probe->projection, camera->getProjectionMatrix(WIDTH, HEIGHT));
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	GLint depthFunc = 0;
	glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
	EXPECT_EQ(depthFunc, GL_LEQUAL);
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
	GLint source = 0, destination = 0;
	glGetIntegerv(GL_BLEND_SRC_RGB, &source);
	glGetIntegerv(GL_BLEND_DST_RGB, &destination);
	EXPECT_EQ(source, GL_SRC_ALPHA);
	EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);

	// Hiding the Scene still lets the tree be drawn: renders becomes 2.
	scene.setVisible(false);
	scene.render(&stack, &options);
	EXPECT_EQ(probe->renders, 2);
}
