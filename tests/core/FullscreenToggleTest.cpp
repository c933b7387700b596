/*
 * Toggles fullscreen on and back off for a game that shows a 2 x 2 texture across a 64 x 64
 * window, then checks that the pixels drawn afterwards match those drawn before. TexturedQuadScene
 * builds its camera, shader, texture and quad once, at construction. drawAndRead renders the scene
 * into the back buffer and reads it back. Between toggles the test checks the window's monitor and
 * size, the settings flag, the texture and the current context.
 */
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/OrthographicCamera.h"
#include "render/ProgrammaticTexture.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"
#include "DrawGLTest.h"
#include "TempDir.h"
#include "TestTextures.h"
#include "WindowSettings.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

constexpr int SIZE = 64;

// A scene showing a 2 x 2 texture on a quad that fills the 64 x 64 window.
class TexturedQuadScene : public Scene {
public:
	explicit TexturedQuadScene(Game* game) : Scene(game) {
		camera = addPixelCamera(this, SIZE, SIZE);

		shader = new ComponentShaderBase();
		shader->components.push_back(new ShaderComponentMVP(shader));
		shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
		shader->compileShader();
		shader->load();

		// Four RGBA texels, row by row: red and green in row 0, blue and yellow in row 1.
		texture = memoryTexture(2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});

		QuadMesh* quad = makePlaneMesh(true, 0.5f, 0.5f);
		// Nearest filtering keeps each quadrant a single solid texel colour, so exact byte
		// comparisons hold.
		quad->magFilter = GL_NEAREST;
		quad->minFilter = GL_NEAREST;
		quad->addTexture(texture);
		entity = new MeshEntity(quad, shader);
		Transform* holder = childTransform->addChild(entity);
		// Centred at (32, 32) and scaled by 64, the quad is meant to cover the pixel camera's
		// whole view.
		holder->translate(SIZE / 2.0f, SIZE / 2.0f, 0, false);
		holder->scale(SIZE, SIZE, 1, false);
	}

	OrthographicCamera* camera;
	ComponentShaderBase* shader;
	ProgrammaticTexture* texture;
	MeshEntity* entity;
};

// Draws the scene into the back buffer as drawScene does, and reads it before any swap.
std::vector<uint8_t> drawAndRead(Scene* scene) {
	glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	renderFrame(scene, SIZE, SIZE);
	// The read comes before any swap, so the pixels are what this call drew.
	return readPixels(0, 0, SIZE, SIZE);
}

} // namespace

TEST(FullscreenToggle, TwiceRebuildsTheWindowAndDrawsTheSamePixels) {
	TempDir dir(true);
	writeWindowSettings(64, 64);
	engineInit();

	Game* game = new Game(nullptr, true, "quad");
	auto* scene = new TexturedQuadScene(game);
	game->scenes["quad"] = scene;
	game->init();
	game->load();

	std::vector<uint8_t> before = drawAndRead(scene);
	// The four texels, each over one quadrant (texture row 0 at the top).
	auto at = [&](const std::vector<uint8_t>& p, int x, int y) {
		// Each pixel is 4 bytes in rows of 64 counted from the bottom. For example, (16, 48)
		// starts at byte (48 × 64 + 16) × 4 = 12352, which is in the upper half.
		return std::vector<uint8_t>(p.begin() + (y * SIZE + x) * 4, p.begin() + (y * SIZE + x) * 4 + 4);
	};
	EXPECT_EQ(at(before, 16, 48), (std::vector<uint8_t>{255, 0, 0, 255}));
	EXPECT_EQ(at(before, 48, 48), (std::vector<uint8_t>{0, 255, 0, 255}));
	EXPECT_EQ(at(before, 16, 16), (std::vector<uint8_t>{0, 0, 255, 255}));
	EXPECT_EQ(at(before, 48, 16), (std::vector<uint8_t>{255, 255, 0, 255}));

	game->toggleFullscreen();
	EXPECT_TRUE(engineSettings.fullscreen);
	EXPECT_NE(glfwGetWindowMonitor(mainWindow), nullptr) << "a fullscreen window";
	EXPECT_EQ(windowSize(mainWindow), std::make_pair(1920, 1080));
	// After the window is rebuilt, the texture still counts as loaded and names a live GL texture.
	EXPECT_TRUE(scene->texture->loaded);
	EXPECT_TRUE(glIsTexture(scene->texture->textureId));

	game->toggleFullscreen();
	EXPECT_FALSE(engineSettings.fullscreen);
	EXPECT_EQ(glfwGetWindowMonitor(mainWindow), nullptr);
	EXPECT_EQ(windowSize(mainWindow), std::make_pair(SIZE, SIZE));
	EXPECT_NE(glfwGetCurrentContext(), nullptr);
	EXPECT_EQ(glfwGetCurrentContext(), mainWindow);

	std::vector<uint8_t> after = drawAndRead(scene);
	EXPECT_EQ(after, before) << "every GPU object was rebuilt from its kept data";
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	delete game;
	engineShutdown();
}
