/*
 * Tests that an orthographic camera maps its left, right, bottom and top box onto clip space from
 * -1 to 1, that extents set after construction take effect, and that a Scene renders through its
 * active camera. toClip runs a point through the projection and view matrices and divides by w.
 * QuadNode draws a fixed white quad with the stack's matrix in fixed-function GL, so only the
 * camera decides which window pixels light up.
 */
#include "core/MatrixStack.h"
#include "core/NodeChild.h"
#include "core/NodeRenderable.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/OrthographicCamera.h"

#include "GLTest.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace {

glm::vec2 toClip(Camera& camera, float x, float y) {
	glm::vec4 c = camera.getProjectionMatrix(1.0f, 1.0f) * camera.getViewMatrix() * glm::vec4(x, y, 0.0f, 1.0f);
	return glm::vec2(c) / c.w;
}

// Test-only drawable: a white quad from (0, 0) to (32, 32) in immediate mode, placed with the
// stack's model-view-projection matrix, so the camera alone decides where it lands.
class QuadNode : public virtual NodeRenderable, public virtual NodeChild {
public:
	void render(MatrixStack* matrixStack, RenderOptions*) override {
		// With no program bound and an identity projection, the fixed pipeline transforms the
		// corners by the MVP loaded as the modelview matrix alone.
		glUseProgram(0);
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		glMatrixMode(GL_MODELVIEW);
		glLoadMatrixf(glm::value_ptr(matrixStack->getMVP()));
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
		glBegin(GL_QUADS);
		glVertex3f(0.0f, 0.0f, 0.0f);
		glVertex3f(32.0f, 0.0f, 0.0f);
		glVertex3f(32.0f, 32.0f, 0.0f);
		glVertex3f(0.0f, 32.0f, 0.0f);
		glEnd();
		// Leaves the modelview matrix at identity for whatever draws next.
		glLoadIdentity();
	}
};

} // namespace

TEST(OrthographicCameraTest, MapsItsCornersToClipSpace) {
	OrthographicCamera camera(0, 64, 0, 64, -1, 1);
	EXPECT_EQ(camera.yaw, -90.0f);
	EXPECT_EQ(camera.nearClip, -1.0f);
	EXPECT_EQ(camera.farClip, 1.0f);
	struct Case {
		glm::vec2 world, clip;
	};
	// For a 0 to 64 box, x maps to 2x / 64 - 1: (32, 16) gives x 0 and y 2 * 16 / 64 - 1 = -0.5.
	const Case cases[] = {{{0, 0}, {-1, -1}}, {{64, 64}, {1, 1}}, {{64, 0}, {1, -1}}, {{32, 16}, {0, -0.5f}}};
	for (const Case& c : cases) {
		glm::vec2 clip = toClip(camera, c.world.x, c.world.y);
		EXPECT_NEAR(clip.x, c.clip.x, 1e-5f) << c.world.x << ", " << c.world.y;
		EXPECT_NEAR(clip.y, c.clip.y, 1e-5f) << c.world.x << ", " << c.world.y;
	}
}

TEST(OrthographicCameraTest, ExtentsSetLaterTakeEffect) {
	// The constructor's zero extents are overwritten, so the matrices must be built from the
	// fields as they are when queried.
	OrthographicCamera camera(0, 0, 0, 0, -1000, 1000);
	camera.left = 0;
	camera.right = 200;
	camera.bottom = 0;
	camera.top = 100;
	glm::vec2 clip = toClip(camera, 200, 100);
	EXPECT_NEAR(clip.x, 1.0f, 1e-5f);
	EXPECT_NEAR(clip.y, 1.0f, 1e-5f);
	// In 0 to 200 by 0 to 100, (50, 50) gives x 2 * 50 / 200 - 1 = -0.5 and y 2 * 50 / 100 - 1 =
	// 0.
	clip = toClip(camera, 50, 50);
	EXPECT_NEAR(clip.x, -0.5f, 1e-5f);
	EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
}

using OrthographicCameraPixelTest = GLTest;

TEST_F(OrthographicCameraPixelTest, SceneDrawsThroughTheActiveCamera) {
	Scene scene(nullptr);
	auto* camera = new OrthographicCamera(0, 64, 0, 64, -1, 1);
	// The camera hangs under the Transform that addChild returns, and the loop moves that holder
	// to move the camera.
	Transform* cameraHolder = scene.childTransform->addChild(camera);
	scene.cameras.push_back(camera);
	scene.activeCamera = camera;
	scene.childTransform->addChild(new QuadNode());

	struct Case {
		glm::vec2 cameraPosition;
		int litLeft, litBottom;  // the lit 32 x 32 quarter
	};
	// Moving the camera down-left by half the view shows the quad in the upper-right quarter.
	const Case cases[] = {{{0, 0}, 0, 0}, {{-32, -32}, 32, 32}};
	for (const Case& c : cases) {
		cameraHolder->translate(c.cameraPosition.x, c.cameraPosition.y, 0.0f, false);
		Step step;
		scene.update(&step);

		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		MatrixStack stack;
		RenderOptions options;
		options.viewport = {0, 0, WIDTH, HEIGHT};
		scene.render(&stack, &options);
		glFinish();
		expectNoGLError("scene render");

		std::vector<uint8_t> image = pixels(0, 0, WIDTH, HEIGHT);
		int wrong = 0;
		int lit = 0;
		for (int y = 0; y < HEIGHT; ++y) {
			for (int x = 0; x < WIDTH; ++x) {
				const uint8_t* p = &image[(static_cast<size_t>(y) * WIDTH + x) * 4];
				bool inside = x >= c.litLeft && x < c.litLeft + 32 && y >= c.litBottom && y < c.litBottom + 32;
				bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
				bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
				lit += white ? 1 : 0;
				// A pixel is wrong if it is not white inside the expected quarter or not black
				// outside it, so together with the lit count exactly that quarter must be drawn.
				if (inside ? !white : !black) {
					++wrong;
				}
			}
		}
		EXPECT_EQ(lit, 32 * 32) << "camera at " << c.cameraPosition.x << ", " << c.cameraPosition.y;
		EXPECT_EQ(wrong, 0) << "camera at " << c.cameraPosition.x << ", " << c.cameraPosition.y;
	}
	// Leaves depth test, blending and alpha test off in the shared context after the scene's
	// render.
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glDisable(GL_ALPHA_TEST);
}
