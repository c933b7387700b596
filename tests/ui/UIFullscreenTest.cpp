// The fullscreen toggle with a UI on screen: text and texture-mode nodes drawn before anything
// was ever loaded (as the program draws them) come back with the same pixels after two toggles,
// and engine teardown gives back the shared UI objects.

#include "FontGLTest.h"
#include "TempDir.h"
#include "WindowSettings.h"

#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/ComponentShaderText.h"
#include "render/Font.h"
#include "render/OrthographicCamera.h"
#include "render/Shader.h"
#include "render/ShaderComponentText.h"
#include "render/TriMesh.h"
#include "ui/NodeUI.h"
#include "ui/TextLabel.h"
#include "ui/UILayer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int SIZE = 64;

// A scene whose overlay holds a label drawn directly, a label drawn through its texture and a
// coloured box drawn through its texture.
class OverlayScene : public Scene {
public:
	explicit OverlayScene(Game* game) : Scene(game) {
		camera = addPixelCamera(this, SIZE, SIZE);

		font = new Font(fonttest::DEJAVU_SANS, 14, Font::PIXELS, false);
		textShader = new ComponentShaderText();
		textShader->referenceCount += 1;
		textShader->textComponent->textColor = {1.0f, 1.0f, 0.0f, 1.0f};
		textShader->textComponent->makeDirty();

		layer = new UILayer(0, 0, 0, 0);
		layer->resize(0, SIZE, 0, SIZE);

		directText = new TextLabel(layer->world, font, textShader);
		directText->setText(L"Fern");
		layer->addChild(directText, true)->translate(2, 44, 0, false);

		texturedText = new TextLabel(layer->world, font, textShader);
		texturedText->renderMode = NodeUI::RENDER_MODE_TEXTURE;
		texturedText->setText(L"UI 11");
		layer->addChild(texturedText, true)->translate(2, 24, 0, false);

		box = new NodeUI(layer->world, false);
		box->setPixelWidth(20);
		box->setPixelHeight(12);
		box->setBackgroundColour(0.0f, 0.5f, 1.0f, 1.0f);
		box->renderMode = NodeUI::RENDER_MODE_TEXTURE;
		NodeUI* corner = new NodeUI(layer->world, false);
		corner->setPixelWidth(6);
		corner->setPixelHeight(4);
		corner->setBackgroundColour(1.0f, 0.0f, 0.0f, 1.0f);
		box->addChild(corner, true);
		layer->addChild(box, true)->translate(40, 4, 0, false);
	}
	~OverlayScene() override {
		delete layer;
		NodeResource::release(textShader);
		delete font;
	}

	void update(Step* step) override {
		Scene::update(step);
		layer->update(step);
	}
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override {
		Scene::render(matrixStack, renderOptions);
		layer->render(matrixStack, renderOptions);
	}
	void load() override {
		Scene::load();
		layer->load();
	}
	void unload() override {
		layer->unload();
		Scene::unload();
	}

	OrthographicCamera* camera;
	Font* font;
	ComponentShaderText* textShader;
	UILayer* layer;
	TextLabel* directText;
	TextLabel* texturedText;
	NodeUI* box;
};

// One frame as the loop runs it (update, then the draw read back before any swap).
std::vector<uint8_t> frame(Scene* scene) {
	Step step;
	step.deltaTime = 1.0 / 60.0;
	scene->update(&step);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	renderFrame(scene, SIZE, SIZE);
	return readPixels(0, 0, SIZE, SIZE);
}

// Pixels of the rectangle [x0, x1) x [y0, y1) whose red and green are both lit (the yellow text).
int yellowIn(const std::vector<uint8_t>& p, int x0, int y0, int x1, int y1) {
	int count = 0;
	for (int y = y0; y < y1; ++y) {
		for (int x = x0; x < x1; ++x) {
			const size_t at = (static_cast<size_t>(y) * SIZE + x) * 4;
			count += p[at] > 127 && p[at + 1] > 127 && p[at + 2] < 64 ? 1 : 0;
		}
	}
	return count;
}

} // namespace

TEST(UIFullscreenToggle, TextAndTexturedNodesSurviveTwoToggles) {
	TempDir dir(true);
	writeWindowSettings(64, 64);
	engineInit();

	Game* game = new Game(nullptr, true, "overlay");
	auto* scene = new OverlayScene(game);
	game->scenes["overlay"] = scene;
	game->init();

	// Nothing has loaded the scene yet: the program draws it like this until the first toggle.
	frame(scene);
	const std::vector<uint8_t> before = frame(scene);
	ASSERT_GT(yellowIn(before, 2, 40, 40, 64), 20) << "the direct label shows";
	ASSERT_GT(yellowIn(before, 2, 20, 38, 40), 20) << "the textured label shows";
	const size_t boxPixel = (static_cast<size_t>(10) * SIZE + 50) * 4;
	ASSERT_EQ(std::vector<uint8_t>(before.begin() + boxPixel, before.begin() + boxPixel + 4),
		(std::vector<uint8_t>{0, 128, 255, 255}));

	auto differences = [&](const std::vector<uint8_t>& other) {
		int count = 0;
		for (size_t i = 0; i < before.size(); ++i) {
			count += before[i] != other[i] ? 1 : 0;
		}
		return count;
	};

	game->toggleFullscreen();
	EXPECT_TRUE(engineSettings.fullscreen);
	// The same 64 x 64 picture in the corner of the fullscreen window.
	frame(scene);
	EXPECT_EQ(differences(frame(scene)), 0) << "after the first toggle";
	game->toggleFullscreen();
	EXPECT_FALSE(engineSettings.fullscreen);
	EXPECT_EQ(NodeUI::colliderMesh->vao, 0u) << "the never-drawn collider mesh keeps no names of a dead context";
	int width = 0, height = 0;
	glfwGetWindowSize(mainWindow, &width, &height);
	ASSERT_EQ(width, SIZE);
	ASSERT_EQ(height, SIZE);

	frame(scene);
	EXPECT_EQ(differences(frame(scene)), 0) << "text and textured nodes draw the same pixels after two toggles";
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	delete game;
	ASSERT_NE(NodeUI::bgShader, nullptr);
	ASSERT_NE(NodeUI::colliderMesh, nullptr);
	Shader* shared = NodeUI::bgShader;
	engineShutdown();
	EXPECT_EQ(NodeUI::bgShader, nullptr);
	EXPECT_EQ(NodeUI::bgShaderTint, nullptr);
	EXPECT_EQ(NodeUI::colliderMesh, nullptr);
	EXPECT_EQ(std::find(Shader::allShaders.begin(), Shader::allShaders.end(), shared), Shader::allShaders.end())
		<< "the shared background shader was deleted with its last reference";
}
