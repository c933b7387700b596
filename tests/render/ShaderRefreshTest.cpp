// The frame loop's once-per-frame shader refresh in Game::drawScene.

#include "GLTest.h"
#include "TestComponents.h"

#include "core/Game.h"
#include "core/Scene.h"
#include "render/ComponentShaderBase.h"
#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentMVP.h"

namespace {

// It counts configureUniforms calls, so a refresh of a shader without components can be seen.
class CountingShader : public Shader {
public:
	int uploads = 0;
	void configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) override { ++uploads; }
};

// A generated shader with a recorder first; the MVP and depth-offset components would raise GL
// errors if they uploaded into no program.
ComponentShaderBase* recordedShader(RecordingComponent** recorder) {
	auto* shader = new ComponentShaderBase();
	*recorder = new RecordingComponent(shader);
	// The recorder comes first, so its uploads happen before the MVP and depth-offset components
	// upload.
	shader->components = {*recorder, new ShaderComponentMVP(shader), new ShaderComponentDepthOffset(shader)};
	// The shader is only compiled here; the caller decides whether it ever gets a program.
	shader->compileShader();
	return shader;
}

class ShaderRefreshGL : public GLTest {};

} // namespace

TEST_F(ShaderRefreshGL, DrawSceneRefreshesEveryLoadedShaderAndNoOther) {
	Game game(nullptr, true, "main");
	auto* scene = new Scene(&game);
	// The scene is registered and made current; the test without a scene shows that drawScene does
	// nothing otherwise.
	game.scenes["main"] = scene;
	game.currentScene = scene;

	RecordingComponent* loadedRecorder = nullptr;
	ComponentShaderBase* loaded = recordedShader(&loadedRecorder);
	loaded->load();
	RecordingComponent* neverLoadedRecorder = nullptr;
	ComponentShaderBase* neverLoaded = recordedShader(&neverLoadedRecorder);
	RecordingComponent* unloadedRecorder = nullptr;
	ComponentShaderBase* unloaded = recordedShader(&unloadedRecorder);
	unloaded->load();
	unloaded->unload();
	// Never loaded keeps -1 and unloaded drops to 0. These are the two program states that
	// drawScene must skip.
	ASSERT_EQ(neverLoaded->programId, -1);
	ASSERT_EQ(unloaded->programId, 0);
	// This is a plain, non-generated shader. setSources leaves it dirty, so one refresh shows up
	// as one upload.
	CountingShader plain;
	plain.setSources("#version 150\nin vec3 aVertexPosition;\nvoid main(){ gl_Position = vec4(aVertexPosition, 1); }",
		"#version 150\nout vec4 outColor;\nvoid main(){ outColor = vec4(1); }");
	plain.load();
	// lightsDirty is cleared on all three shaders, so the test can see drawScene raise it again,
	// loaded or not.
	for (ComponentShaderBase* shader : {loaded, neverLoaded, unloaded}) {
		shader->lightsDirty = false;
	}

	game.drawScene(nullptr);
	expectNoGLError("after drawScene");

	// The dirty shader uploads every component, then the dirty recorder uploads once more itself.
	ASSERT_EQ(loadedRecorder->uploads.size(), 2u);
	// Each upload ran with a null node, the loaded shader's own program current, and the render
	// options naming that shader.
	for (const auto& upload : loadedRecorder->uploads) {
		EXPECT_EQ(upload.node, nullptr);
		EXPECT_EQ(upload.currentProgram, loaded->programId);
		EXPECT_EQ(upload.optionsShader, loaded);
	}
	// The shaders without a live program got no uploads, although their lights were still marked.
	EXPECT_TRUE(neverLoadedRecorder->uploads.empty());
	EXPECT_TRUE(unloadedRecorder->uploads.empty());
	EXPECT_EQ(plain.uploads, 1);
	EXPECT_TRUE(loaded->lightsDirty);
	EXPECT_TRUE(neverLoaded->lightsDirty);
	EXPECT_TRUE(unloaded->lightsDirty);

	// Next frame: nothing is dirty any more, but the lights are marked again.
	loaded->lightsDirty = false;
	// The second frame adds no uploads because the first frame cleared the dirty flags, yet the
	// lights are marked again.
	game.drawScene(nullptr);
	EXPECT_EQ(loadedRecorder->uploads.size(), 2u);
	EXPECT_TRUE(loaded->lightsDirty);

	plain.unload();
	loaded->unload();
	delete loaded;
	delete neverLoaded;
	delete unloaded;
}

TEST_F(ShaderRefreshGL, DrawSceneWithoutASceneRefreshesNothing) {
	Game game(nullptr, true, "main");
	RecordingComponent* recorder = nullptr;
	ComponentShaderBase* shader = recordedShader(&recorder);
	shader->load();
	shader->lightsDirty = false;

	game.drawScene(nullptr);
	EXPECT_TRUE(recorder->uploads.empty());
	// Without a current scene even the lights flag stays as it was.
	EXPECT_FALSE(shader->lightsDirty);

	shader->unload();
	delete shader;
}
