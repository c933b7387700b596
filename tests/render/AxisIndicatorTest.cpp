// The axis indicator that every Transform draws after its children while drawDebug is on.

#include "MeshSupport.h"

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/Texture.h"

#include <algorithm>

using namespace meshtest;

namespace {

class IndicatorGL : public DrawGLTest {
protected:
	void setUpGL() override {
		clear();
		drawDebug = true;
	}
	void tearDownGL() override {
		drawDebug = false;
		// The statics outlive the window otherwise; the mesh deletes its GL objects here.
		Transform::releaseIndicator();
		DrawGLTest::tearDownGL();
	}
};

} // namespace

// Transforms are built and even drawn without a context (CPU-side scene building, unit tests):
// nothing is created then.
TEST(AxisIndicator, NothingIsCreatedWithoutAGLContext) {
	drawDebug = true;
	Transform root;
	root.addChild(new Transform(), false);
	MatrixStack stack;
	RenderOptions options;
	root.render(&stack, &options);
	drawDebug = false;
	EXPECT_EQ(Transform::transformIndicatorShader, nullptr);
	EXPECT_EQ(Transform::transformIndicatorMesh, nullptr);
	EXPECT_TRUE(stack.saved.empty());
}

TEST_F(IndicatorGL, FirstDebugDrawCreatesTheSharedShaderAndLineMesh) {
	ASSERT_EQ(Transform::transformIndicatorShader, nullptr);
	Transform root;
	root.render(&stack, &options);

	ComponentShaderBase* shader = Transform::transformIndicatorShader;
	ASSERT_NE(shader, nullptr);
	EXPECT_EQ(shader->name, "Transform Indicator Shader");
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_TRUE(shader->loaded);
	EXPECT_EQ(shader->referenceCount, 1);
	ASSERT_EQ(shader->components.size(), 2u);
	EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(shader->components[0]), nullptr);
	auto* texture = dynamic_cast<ShaderComponentTexture*>(shader->components[1]);
	ASSERT_NE(texture, nullptr);
	EXPECT_EQ(texture->alphaDiscardThreshold, -1.0f);

	MeshInterface* mesh = Transform::transformIndicatorMesh;
	ASSERT_NE(mesh, nullptr);
	EXPECT_EQ(mesh->name, "Transform Indicator");
	EXPECT_EQ(mesh->drawMode, static_cast<GLenum>(GL_LINES));
	EXPECT_EQ(mesh->referenceCount, 1);
	EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
	ASSERT_EQ(mesh->vertices.size(), 6u);
	const glm::vec3 ends[6] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
	const glm::vec4 colours[6] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
	for (int i = 0; i < 6; ++i) {
		const Vertex& v = mesh->vertices[i];
		EXPECT_EQ(glm::vec3(v.x, v.y, v.z), ends[i]) << i;
		EXPECT_EQ(glm::vec4(v.red, v.green, v.blue, v.alpha), colours[i]) << i;
		EXPECT_EQ(glm::vec3(v.nx, v.ny, v.nz), glm::vec3(0, 0, 0)) << i;
		EXPECT_EQ(glm::vec2(v.u, v.v), glm::vec2(0, 0)) << i;
	}

	// Later Transforms share the same pair.
	Transform other;
	other.render(&stack, &options);
	EXPECT_EQ(Transform::transformIndicatorShader, shader);
	EXPECT_EQ(Transform::transformIndicatorMesh, mesh);
}

TEST_F(IndicatorGL, DrawsRedXAndGreenYFiveWideAfterTheChildrenAndRestoresTheState) {
	Transform root;
	auto* corner = new Transform();
	corner->translate(-0.75f, -0.75f, 0.0f, false);
	root.addChild(corner, false);
	Shader before;
	options.shader = &before;
	glLineWidth(2.0f);

	root.render(&stack, &options);
	expectNoGLError("indicator draw");

	// The root's indicator from the window's centre.
	EXPECT_EQ(pixel(48, 32), RED);
	EXPECT_EQ(pixel(60, 30), RED);
	EXPECT_EQ(pixel(60, 33), RED);
	EXPECT_EQ(pixel(48, 37), CLEAR) << "wider than five pixels";
	EXPECT_EQ(pixel(32, 48), GREEN);
	EXPECT_EQ(pixel(30, 60), GREEN);
	EXPECT_EQ(pixel(33, 60), GREEN);
	EXPECT_EQ(pixel(16, 16), CLEAR);
	// The child's own indicator, moved with it.
	EXPECT_EQ(pixel(20, 8), RED);
	EXPECT_EQ(pixel(8, 20), GREEN);

	GLfloat width = 0.0f;
	glGetFloatv(GL_LINE_WIDTH, &width);
	EXPECT_EQ(width, 2.0f);
	EXPECT_EQ(options.shader, &before);
	EXPECT_TRUE(stack.saved.empty());
}

TEST_F(IndicatorGL, NothingIsDrawnWhileDrawDebugIsOff) {
	drawDebug = false;
	Transform root;
	root.render(&stack, &options);
	EXPECT_EQ(pixel(48, 32), CLEAR);
	EXPECT_EQ(Transform::transformIndicatorMesh, nullptr);
}

// Game::load creates (when needed), loads and binds the indicator; Game::unload unloads it; a
// reload draws the same lines again (the fullscreen toggle's path).
TEST_F(IndicatorGL, GameLoadAndUnloadFollowTheIndicator) {
	Game game(nullptr, true, "main");
	game.scenes["main"] = new Scene(&game);
	game.load();
	ASSERT_NE(Transform::transformIndicatorMesh, nullptr);
	EXPECT_TRUE(Transform::transformIndicatorShader->loaded);
	EXPECT_TRUE(Transform::transformIndicatorMesh->loaded);

	game.unload();
	EXPECT_FALSE(Transform::transformIndicatorShader->loaded);
	EXPECT_FALSE(Transform::transformIndicatorMesh->loaded);
	EXPECT_EQ(Transform::transformIndicatorMesh->vao, 0u);
	EXPECT_EQ(Transform::transformIndicatorShader->programId, 0);

	game.load();
	EXPECT_TRUE(Transform::transformIndicatorMesh->loaded);
	Transform root;
	root.render(&stack, &options);
	EXPECT_EQ(pixel(48, 32), RED);
	EXPECT_EQ(pixel(32, 48), GREEN);
	EXPECT_EQ(Transform::transformIndicatorShader->referenceCount, 1);
}

// Engine teardown gives back the references taken at creation, while the context still exists.
TEST(AxisIndicatorTeardown, EngineShutdownReleasesShaderAndMesh) {
	GLFWwindow* window = openTestWindow(32, 32);
	ASSERT_NE(window, nullptr) << openFailure();
	mainWindow = window;
	Transform::loadIndicator();
	ComponentShaderBase* shader = Transform::transformIndicatorShader;
	ASSERT_NE(shader, nullptr);
	// Never loaded: it only shows whether the mesh's destructor ran.
	Texture witness("witness", false, false, false);
	Transform::transformIndicatorMesh->addTexture(&witness);
	witness.referenceCount += 1;

	engineShutdown();
	EXPECT_EQ(mainWindow, nullptr);
	EXPECT_EQ(Transform::transformIndicatorShader, nullptr);
	EXPECT_EQ(Transform::transformIndicatorMesh, nullptr);
	EXPECT_EQ(std::count(Shader::allShaders.begin(), Shader::allShaders.end(), shader), 0) << "shader not deleted";
	EXPECT_EQ(witness.referenceCount, 1) << "mesh not deleted";
}
