// Splash scenes: construction, fitting, the fade and the two animations, a whole timed run
// through the frame loop, skipping, loading and teardown.

#include "RepoRootGLTest.h"
#include "LogCapture.h"
#include "TempDir.h"

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"
#include "audio/OpenAL_SoundSimple.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Event.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Timeout.h"
#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"
#include "render/Texture.h"
#include "ui/Scene_Splash.h"
#include "ui/Scene_Splash_Engine.h"
#include "ui/Scene_Splash_Ferncastle.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A path built on the source directory; every test sound decodes this file.
const std::string MAKER_SOUND = std::string(FERN_SOURCE_DIR) + "/assets/engine basics/Ferncastle.ogg";

// What happened to the objects a splash holds, recorded after they are gone.
struct Journal {
	// Play and stop calls on the sound in the order they were made, as "play", "play loop" or
	// "stop".
	std::vector<std::string> calls;
	// Set by the destructors, so a test can tell an object was deleted without touching it
	// afterwards.
	bool textureDeleted = false;
	bool soundDeleted = false;
	bool splashDeleted = false;
};

// A texture that records its own deletion in the journal; the journal must outlive it.
class JournalTexture : public Texture {
public:
	JournalTexture(const std::string& src, Journal* journal) : Texture(src, false, true, true), journal(journal) {}
	~JournalTexture() override { journal->textureDeleted = true; }
	Journal* journal;
};

// A sound that logs each play and stop before passing it on, so the real source still plays, and
// that records its own deletion.
class JournalSound : public OpenAL_SoundSimple {
public:
	// NodeResource is named here because it is a virtual base, which the most-derived class must
	// construct itself.
	JournalSound(const std::string& file, Journal* journal)
		: NodeResource(true), OpenAL_SoundSimple(file.c_str(), false, true, "sfx"), journal(journal) {}
	~JournalSound() override { journal->soundDeleted = true; }
	void play(bool loop) override {
		journal->calls.push_back(loop ? "play loop" : "play");
		OpenAL_SoundSimple::play(loop);
	}
	void stop() override {
		journal->calls.push_back("stop");
		OpenAL_SoundSimple::stop();
	}
	Journal* journal;
};

// A base splash that keeps what it drew in each frame (read before the frame is swapped away).
class WatchedSplash : public Scene_Splash {
public:
	WatchedSplash(Game* game, Texture* texture, OpenAL_Sound* sound, float length, glm::vec3 background, Journal* journal)
		: Scene_Splash(game, texture, sound, length, background), journal(journal) {}
	~WatchedSplash() override { journal->splashDeleted = true; }
	// glReadPixels returns rows from the bottom of the viewport up, so frame row 0 is the window's
	// bottom row. Pack alignment 1 keeps the rows back to back, matching the width × height × 4
	// buffer.
	void render(MatrixStack* stack, RenderOptions* options) override {
		Scene_Splash::render(stack, options);
		lastClearColour = options->clearColour;
		frame.assign(static_cast<size_t>(options->viewport.width) * options->viewport.height * 4, 0);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, options->viewport.width, options->viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
	}
	RenderOptions::Colour lastClearColour;
	std::vector<uint8_t> frame;
	Journal* journal;
};

// Shows only the splashes the test adds.
class NoSplashGame : public Game {
public:
	using Game::Game;
	// Left empty so the game adds none of the default splashes and the test's own splash is the
	// only one in front of the first scene.
	void addSplashes() override {}
};

// A scene that only counts its renders; where a splash hands over to.
class NextScene : public Scene {
public:
	using Scene::Scene;
	// Counting renders shows whether the frame that switches to this scene also draws it.
	void render(MatrixStack*, RenderOptions*) override { ++renders; }
	int renders = 0;
};

// Writes a picture whose top half is red and bottom half green (row 0 is the top of a PNG).
void writeTwoTonePng(const std::string& path, int width, int height) {
	// Four bytes a pixel, with the product taken in size_t rather than int.
	std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
	for (int y = 0; y < height; ++y) {
		for (int x = 0; x < width; ++x) {
			uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
			// For a 32-row picture, rows 0..15 are red and 16..31 green; an odd height gives green
			// the extra row.
			bool top = y < height / 2;
			p[0] = top ? 255 : 0;
			p[1] = top ? 0 : 255;
			p[2] = 0;
			p[3] = 255;
		}
	}
	// stbi_write_png returns 0 on failure. The stride is width × 4, one row with no padding.
	// ASSERT in a void helper leaves only the helper, not the test.
	ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

// Delivers one progress event to the splash's timer listeners, as the timeout's update would.
void deliverProgress(Scene_Splash* splash, float progress) {
	// The listeners are reached through the event manager directly, without running the timer, so
	// a test can set any progress in one call.
	fern::Event event("progress");
	event.setFloatData("progress", progress);
	splash->timeout->eventManager->handle(&event);
}

// The splash's own chime, as decoded from the repo's file: mono, 44100 Hz, a few seconds.
void expectChime(Scene_Splash* splash, const std::string& category) {
	// The sound must be the simple kind for its source and buffer to be inspected.
	auto* sound = dynamic_cast<OpenAL_SoundSimple*>(splash->sound);
	ASSERT_NE(sound, nullptr);
	EXPECT_EQ(sound->category, category);
	EXPECT_FALSE(sound->source->positional);
	EXPECT_TRUE(sound->autoRelease);
	const OpenAL_Buffer* buffer = sound->source->buffer;
	EXPECT_EQ(buffer->sampleRate, 44100);
	EXPECT_EQ(buffer->channelCount(), 1);
	// More than one second and less than six at 44100 frames a second.
	EXPECT_GT(buffer->numFrames(), 44100);
	EXPECT_LT(buffer->numFrames(), 44100 * 6);
}

// This is vertex 0's v. Vertices 0 and 1 share it and 2 and 3 lie one unit above, so it stands for
// the whole quad's vertical shift.
float topV(Scene_Splash* splash) { return splash->splashMesh->mesh->vertices[0].v; }

// The journal lives in the fixture, so it outlives every splash deleted during a test.
class SplashTest : public RepoRootGLTest {
protected:
	TempDir dir;
	Journal journal;
};

} // namespace

// The picture's file does not exist. That is never noticed here, because nothing updates the
// splash and the texture loads only when the timer's start is delivered.
TEST_F(SplashTest, ConstructionBuildsCameraQuadShaderAndAStartedTimer) {
	auto* texture = new JournalTexture(dir.file("missing.png"), &journal);
	auto* sound = new JournalSound(MAKER_SOUND, &journal);
	auto* splash = new WatchedSplash(nullptr, texture, sound, 2.5f, {0.1f, 0.2f, 0.3f}, &journal);

	ComponentShaderBase* shader = splash->shader;
	EXPECT_EQ(shader->name, "Splash Scene base shader");
	// The components come in order: model-view-projection, texture, then the alpha the fade
	// drives.
	ASSERT_EQ(shader->components.size(), 3u);
	EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(shader->components[0]), nullptr);
	auto* textureComponent = dynamic_cast<ShaderComponentTexture*>(shader->components[1]);
	ASSERT_NE(textureComponent, nullptr);
	EXPECT_LT(textureComponent->alphaDiscardThreshold, 0.0f) << "no discard";
	EXPECT_EQ(shader->components[2], splash->alphaComponent);
	// Alpha starts at 0, so nothing of the picture shows before the first progress event.
	EXPECT_EQ(splash->alphaComponent->alpha, 0.0f);
	EXPECT_TRUE(shader->loaded) << "mesh and shader are loaded at construction";
	EXPECT_GT(shader->programId, 0);
	EXPECT_TRUE(splash->splashMesh->mesh->loaded);
	EXPECT_FALSE(texture->loaded) << "the picture waits for the timer's start";

	EXPECT_EQ(splash->camera->name, "Splash Scene ortho cam");
	EXPECT_EQ(splash->activeCamera, splash->camera);
	EXPECT_EQ(splash->cameras, std::vector<Camera*>{splash->camera});
	EXPECT_EQ(splash->camera->nearClip, -1000.0f);
	EXPECT_EQ(splash->camera->farClip, 1000.0f);
	EXPECT_TRUE(splash->childTransform->hasDescendant(splash->camera));
	EXPECT_TRUE(splash->childTransform->hasDescendant(splash->splashMesh));
	EXPECT_TRUE(splash->childTransform->hasChild(splash->timeout)) << "the timer hangs directly under the scene";

	EXPECT_DOUBLE_EQ(splash->timeout->targetSeconds, 2.5);
	EXPECT_TRUE(splash->timeout->isActive);
	// Constructing the splash queues a single "start" on the timer; it is delivered by the first
	// update, not here.
	ASSERT_EQ(splash->timeout->eventManager->queue.size(), 1u);
	EXPECT_EQ(splash->timeout->eventManager->queue.front()->tag, "start");
	EXPECT_EQ(splash->timeout->eventManager->listeners["progress"].size(), 1u);
	EXPECT_EQ(splash->aspectRatio, 1.0f);
	EXPECT_EQ(splash->nextSceneKey, "");

	// Holders: the scene and the quad hold the picture and the shader, the scene the sound.
	EXPECT_EQ(splash->splashMesh->mesh->textures, std::vector<Texture*>{texture});
	// Deleting the splash releases these counts to zero, which is what deletes the texture, sound
	// and shader checked below.
	EXPECT_EQ(texture->referenceCount, 2);
	EXPECT_EQ(shader->referenceCount, 2);
	EXPECT_EQ(sound->referenceCount, 1);

	delete splash;
	EXPECT_TRUE(journal.splashDeleted);
	EXPECT_TRUE(journal.textureDeleted);
	EXPECT_TRUE(journal.soundDeleted);
	// Shader::allShaders lists the shaders still alive; the splash's shader must be gone from it.
	EXPECT_EQ(std::find(Shader::allShaders.begin(), Shader::allShaders.end(), shader), Shader::allShaders.end())
		<< "the shader goes with its last holder";
}

// The window is 1000 x 600, a ratio of 5/3. A wider picture fills the width, so 200 x 100 becomes
// 1000 x 500. A taller one fills the height, so 100 x 200 becomes 300 x 600. A square also fills
// the height at 600 x 600, and 500 x 300 matches the window exactly. Each is scaled up and centred
// at (500, 300).
TEST_F(SplashTest, PictureIsFittedIntoTheWindowAndCentred) {
	struct Case {
		int pictureWidth, pictureHeight;
		float quadWidth, quadHeight;
	};
	const Case cases[] = {{200, 100, 1000, 500}, {100, 200, 300, 600}, {60, 60, 600, 600}, {500, 300, 1000, 600}};
	// Every window size query in this test answers 1000 x 600.
	setWindowSizeSource([](int* w, int* h) {
		*w = 1000;
		*h = 600;
	});
	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.pictureWidth) + " x " + std::to_string(c.pictureHeight));
		std::string path = dir.file("picture" + std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) + ".png");
		writeTwoTonePng(path, c.pictureWidth, c.pictureHeight);
		// The splash takes the newly made texture; no sound is given.
		Scene_Splash splash(nullptr, new Texture(path, false, true, true), nullptr, 1.0f, {0, 0, 0});
		Step step;
		splash.update(&step);  // delivers "start": the picture is loaded and measured
		EXPECT_TRUE(splash.texture->loaded);
		EXPECT_FLOAT_EQ(splash.aspectRatio, static_cast<float>(c.pictureWidth) / c.pictureHeight);
		splash.update(&step);  // fits with the measured ratio

		Transform* quad = splash.splashMesh->childTransform;
		EXPECT_FLOAT_EQ(quad->scaleVector.x, c.quadWidth);
		EXPECT_FLOAT_EQ(quad->scaleVector.y, c.quadHeight);
		EXPECT_FLOAT_EQ(quad->scaleVector.z, 1.0f);
		EXPECT_EQ(quad->translation, glm::vec3(500.0f, 300.0f, 0.0f));
		// The camera spans the window in pixels, so the quad's scale is its size on screen.
		EXPECT_EQ(splash.camera->left, 0.0f);
		EXPECT_EQ(splash.camera->right, 1000.0f);
		EXPECT_EQ(splash.camera->bottom, 0.0f);
		EXPECT_EQ(splash.camera->top, 600.0f);
	}
}

// The base fade ramps alpha from 0 to 1 over the first tenth of the run, holds it, and ramps back
// down over the last tenth. Progress 0.05 gives 0.5, and so does 0.95.
TEST_F(SplashTest, BaseFadeFollowsTheProgress) {
	Scene_Splash splash(nullptr, nullptr, nullptr, 1.0f, {0, 0, 0});
	struct Case {
		float progress, alpha;
	};
	const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.9f, 1.0f}, {0.95f, 0.5f}, {1.0f, 0.0f}};
	for (const Case& c : cases) {
		// Both flags are cleared first, so the check shows that this delivery set them.
		splash.shader->dirty = false;
		splash.alphaComponent->dirty = false;
		deliverProgress(&splash, c.progress);
		EXPECT_NEAR(splash.alphaComponent->alpha, c.alpha, 1e-5f) << "progress " << c.progress;
		EXPECT_TRUE(splash.alphaComponent->dirty) << "the new alpha must reach the program";
		EXPECT_TRUE(splash.shader->dirty);
	}
	// An event without a "progress" value reads as progress 0, hence alpha 0.
	fern::Event bare("progress");
	splash.timeout->eventManager->handle(&bare);
	EXPECT_EQ(splash.alphaComponent->alpha, 0.0f) << "no progress argument reads as 0";
}

// The engine splash runs 10 s with its own progress handler in place of the fade. Its quad repeats
// the texture, since the rolled v leaves the 0..1 range.
TEST_F(SplashTest, EngineSplashBrightensRollsAndFlickers) {
	Scene_Splash_Engine splash(nullptr);
	EXPECT_EQ(splash.timeout->eventManager->listeners["progress"].size(), 1u) << "the base fade is replaced";
	EXPECT_DOUBLE_EQ(splash.timeout->targetSeconds, 10.0);
	EXPECT_EQ(splash.splashMesh->mesh->wrapMode, GL_REPEAT);
	EXPECT_EQ(splash.texture->src, "assets/engine basics/splash-engine.png");
	EXPECT_TRUE(splash.texture->autoRelease);
	EXPECT_TRUE(splash.texture->generateMipmaps);
	EXPECT_FALSE(splash.texture->storeData);
	expectChime(&splash, "sfx");

	struct Case {
		float progress, brightness, roll;  // before the flicker and the jitter
	};
	const Case cases[] = {
		{0.2f, 0.03125f, -(1.0f - 8.0f / 27.0f) * 50.0f},
		{0.65f, 1.0f, -50.0f},
		{0.75f, 1.0f, 0.0f},
		{1.0f, 0.0625f, -8.192f},
	};
	for (unsigned seed : {1u, 7u, 12345u}) {
		for (const Case& c : cases) {
			SCOPED_TRACE("progress " + std::to_string(c.progress) + ", seed " + std::to_string(seed));
			// Replaying the same seed shows the two draws the handler takes.
			std::srand(seed);
			int flicker = std::rand() % 100;
			int jitter = std::rand() % 50;
			std::srand(seed);
			deliverProgress(&splash, c.progress);

			EXPECT_NEAR(splash.alphaComponent->alpha, c.brightness - flicker / 1000.0f, 2e-5f);
			float roll = c.roll + jitter / 10000.0f;
			const std::vector<Vertex>& v = splash.splashMesh->mesh->vertices;
			// The tolerance covers float error in the roll; the other vertices must move with
			// vertex 0 exactly.
			EXPECT_NEAR(v[0].v, roll, 2e-4f);
			EXPECT_EQ(v[1].v, v[0].v);
			EXPECT_EQ(v[2].v, v[0].v + 1.0f);
			EXPECT_EQ(v[3].v, v[0].v + 1.0f);
			EXPECT_EQ(v[0].u, 0.0f) << "u is left as the plane made it";
			EXPECT_EQ(v[1].u, 1.0f);
			// The edited vertices leave the mesh marked dirty.
			EXPECT_TRUE(splash.splashMesh->mesh->dirty);
		}
	}
}

// The maker splash keeps the base fade and adds a second progress listener that moves the quad's
// v. It runs 4 s and clamps the texture, so the picture does not repeat as it slides.
TEST_F(SplashTest, MakerSplashSpringsInAndSlidesOutOverTheFade) {
	Scene_Splash_Ferncastle splash(nullptr);
	EXPECT_EQ(splash.timeout->eventManager->listeners["progress"].size(), 2u) << "the fade stays, before the slide";
	EXPECT_DOUBLE_EQ(splash.timeout->targetSeconds, 4.0);
	EXPECT_EQ(splash.splashMesh->mesh->wrapMode, 0x2900) << "GL_CLAMP";
	EXPECT_EQ(splash.texture->src, "assets/engine basics/splash-ferncastle.png");
	expectChime(&splash, "sfx");

	struct Case {
		float progress, top, alpha;
	};
	// Top-edge v: the elastic spring alone up to half way, then minus the cubic pull.
	const Case cases[] = {
		{0.0f, -1.0f, 0.0f},
		{0.1f, 0.394676f, 1.0f},
		{0.25f, 0.0771026f, 1.0f},
		{0.5f, -0.00400356f, 1.0f},
		{0.75f, -0.03125f, 1.0f},
		{0.9f, -0.416144f, 1.0f},
		{1.0f, -1.00001f, 0.0f},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE("progress " + std::to_string(c.progress));
		deliverProgress(&splash, c.progress);
		const std::vector<Vertex>& v = splash.splashMesh->mesh->vertices;
		// One delivery runs both listeners: the v comes from the slide and the alpha from the
		// fade, which is 1 everywhere except at progress 0 and 1.
		EXPECT_NEAR(topV(&splash), c.top, 1e-4f);
		EXPECT_EQ(v[1].v, v[0].v);
		EXPECT_EQ(v[2].v, v[0].v + 1.0f);
		EXPECT_EQ(v[3].v, v[0].v + 1.0f);
		EXPECT_NEAR(splash.alphaComponent->alpha, c.alpha, 1e-5f);
	}
}

// Drives a whole splash through the game's frame loop with a controlled clock.
class SplashRunTest : public SplashTest {
protected:
	// The frame rate and clock are set before start(), and a 64 x 32 two-tone picture is written
	// for the splash to load.
	void SetUp() override {
		SplashTest::SetUp();
		engineSettings.fps = 60.0;
		setEngineClock([this] { return now; });
		writeTwoTonePng(dir.file("picture.png"), 64, 32);
		start();
	}
	void TearDown() override {
		// The game is deleted before the base fixture tears down.
		finish();
		SplashTest::TearDown();
	}
	// A game whose first scene is "next", with one 0.5 s splash in front of it.
	void start() {
		// Reset here because one test may call start() again after finish().
		journal = Journal();
		now = lastStepTime + 1.0;  // well past the last frame: every frame advances one full target frame
		// The game's first scene is "next"; addSplashScene puts the splash in front of it and sets
		// "next" as the key it hands over to.
		game = new NoSplashGame(nullptr, true, "next");
		next = new NextScene(game);
		game->scenes["next"] = next;
		sound = new JournalSound(MAKER_SOUND, &journal);
		splash = new WatchedSplash(game, new JournalTexture(dir.file("picture.png"), &journal), sound, 0.5f,
			{0.0f, 0.0f, 1.0f}, &journal);
		game->addSplashScene(splash);
		game->init();
	}
	void finish() {
		delete game;
		game = nullptr;
		// Keyboard and mouse are singletons that outlive the game, so they are stepped once more
		// here and a release raised in one run is not still pending for the next start().
		Keyboard::getInstance()->update(nullptr);
		Mouse::getInstance()->update(nullptr);
	}
	void frame() {
		// One loop step, then the clock moves on by one target frame, 1/60 s.
		game->runLoopStep();
		now += 1.0 / 60.0;
	}

	double now = 0.0;
	Game* game = nullptr;
	NextScene* next = nullptr;
	JournalSound* sound = nullptr;
	WatchedSplash* splash = nullptr;
};

TEST_F(SplashRunTest, PlaysThePictureWithItsSoundAndHandsOverAfterItsLength) {
	// init() makes the splash the current scene.
	ASSERT_EQ(game->currentScene, splash);
	EXPECT_EQ(splash->nextSceneKey, "next");

	// The first frame delivers "start": the picture loads, its 64 / 32 ratio of 2 is measured and
	// the sound plays once. The drawn frame is all clear colour, blue (0, 0, 255), since alpha is
	// still 0.
	frame();
	EXPECT_TRUE(splash->texture->loaded) << "the first frame delivers the timer's start";
	EXPECT_FLOAT_EQ(splash->aspectRatio, 2.0f);
	EXPECT_EQ(journal.calls, std::vector<std::string>{"play"});
	ALint state = 0;
	alGetSourcei(sound->source->sourceId, AL_SOURCE_STATE, &state);
	EXPECT_EQ(state, AL_PLAYING);
	ASSERT_EQ(splash->frame.size(), static_cast<size_t>(WIDTH * HEIGHT * 4));
	int notBackground = 0;
	for (size_t i = 0; i < splash->frame.size(); i += 4) {
		notBackground += (splash->frame[i] != 0 || splash->frame[i + 1] != 0 || splash->frame[i + 2] != 255) ? 1 : 0;
	}
	EXPECT_EQ(notBackground, 0) << "before the first progress event only the background shows";
	EXPECT_EQ(splash->lastClearColour.b, 1.0f);
	EXPECT_EQ(splash->lastClearColour.a, 1.0f);

	// Half way the picture is fully faded in: 64 x 32, centred, red half on top.
	for (int i = 0; i < 14; ++i) {
		frame();
	}
	EXPECT_NEAR(splash->alphaComponent->alpha, 1.0f, 1e-6f);
	int wrong = 0;
	// Rows are bottom-up, so the 32-row picture fills rows 16..47 across the full width. Green
	// lies below in rows 16..31 and red above in 32..47, and every other row is background. Each
	// channel may be off by 2.
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			const uint8_t* p = &splash->frame[(static_cast<size_t>(y) * WIDTH + x) * 4];
			int expected[3] = {0, 0, 255};  // background
			if (y >= 32 && y < 48) {
				expected[0] = 255;
				expected[2] = 0;
			} else if (y >= 16 && y < 32) {
				expected[1] = 255;
				expected[2] = 0;
			}
			bool same = std::abs(p[0] - expected[0]) <= 2 && std::abs(p[1] - expected[1]) <= 2 && std::abs(p[2] - expected[2]) <= 2;
			if (!same && wrong++ < 5) {
				ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
			}
		}
	}
	EXPECT_EQ(wrong, 0);
	EXPECT_FALSE(journal.splashDeleted);

	// 0.5 s at 60 frames a second: the timer completes in frame 30 and its "complete" is
	// delivered in the next frame, which switches instead of drawing.
	int frames = 15;
	// Frames are counted on from 15; the cap of 60 ends the loop if the splash never goes.
	while (!journal.splashDeleted && frames < 60) {
		frame();
		++frames;
	}
	EXPECT_GE(frames, 31) << "not before the length has passed";
	EXPECT_LE(frames, 32);
	EXPECT_TRUE(journal.splashDeleted);
	EXPECT_TRUE(journal.soundDeleted);
	EXPECT_TRUE(journal.textureDeleted);
	EXPECT_EQ(game->currentScene, next);
	EXPECT_EQ(game->currentSceneKey, "next");
	EXPECT_EQ(game->scenes.count("SCENE_SPLASH1"), 0u);
	// The switch frame draws nothing; only the following frame draws "next", once.
	EXPECT_EQ(next->renders, 0) << "the switching frame draws nothing";
	frame();
	EXPECT_EQ(next->renders, 1);
}

// Each case skips in its own frame, then checks that the splash went and the order of the sound
// calls.
TEST_F(SplashRunTest, ReleasingEnterOrTheLeftButtonSkips) {
	struct Case {
		const char* input;
		int skipFrame;  // 1 = the very first frame
		std::vector<std::string> calls;
	};
	// In the first frame the skip stops the sound before the timer's start plays it; later it
	// stops the playing sound. Either way the splash and its sound are gone after that frame.
	const Case cases[] = {
		{"left button", 1, {"stop", "play"}},
		{"enter", 1, {"stop", "play"}},
		{"left button", 5, {"play", "stop"}},
		{"enter", 5, {"play", "stop"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.input) + " in frame " + std::to_string(c.skipFrame));
		// The first case uses the game from SetUp; every later one deletes it and builds a fresh
		// game and journal.
		if (&c != &cases[0]) {
			finish();
			start();
		}
		// The frames before the skip frame; there are none for a first-frame skip.
		for (int i = 1; i < c.skipFrame; ++i) {
			frame();
		}
		ASSERT_FALSE(journal.splashDeleted);
		if (std::string(c.input) == "enter") {
			// Raises a release of the key or button, which the next frame's step picks up as a
			// skip.
			Keyboard::getInstance()->keyUpListener(GLFW_KEY_ENTER);
		} else {
			Mouse::getInstance()->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
		}
		frame();
		EXPECT_TRUE(journal.splashDeleted) << "the skip switches in the same frame";
		EXPECT_TRUE(journal.soundDeleted);
		EXPECT_EQ(journal.calls, c.calls);
		EXPECT_EQ(game->currentScene, next);
		EXPECT_EQ(game->scenes.count("SCENE_SPLASH1"), 0u);
	}
}

// With a next key that names no scene, the switch is refused with a warning and the splash stays
// current.
TEST_F(SplashRunTest, ANextKeyThatNamesNoSceneKeepsTheSplash) {
	LogCapture log;
	splash->nextSceneKey = "nowhere";
	Mouse::getInstance()->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
	frame();
	EXPECT_TRUE(log.has(LogLevel::Warning, "Scene \"nowhere\" does not exist, newSceneKey is now null"));
	EXPECT_FALSE(journal.splashDeleted);
	EXPECT_EQ(game->currentScene, splash);
	// The skip only raised "complete": the timer itself runs on.
	double elapsed = splash->timeout->elapsedSeconds;
	frame();
	EXPECT_FALSE(splash->timeout->isComplete);
	EXPECT_GT(splash->timeout->elapsedSeconds, elapsed);
}

// After 15 frames the picture is fully faded in. load() on a loaded splash leaves it loaded,
// unload() releases the shader, mesh and texture, and a second load() rebuilds them.
TEST_F(SplashRunTest, UnloadAndLoadRebuildWhatTheSplashDraws) {
	for (int i = 0; i < 15; ++i) {
		frame();
	}
	splash->load();
	EXPECT_TRUE(splash->loaded);
	splash->unload();
	EXPECT_FALSE(splash->loaded);
	EXPECT_FALSE(splash->shader->loaded);
	EXPECT_FALSE(splash->splashMesh->mesh->loaded);
	EXPECT_FALSE(splash->texture->loaded);
	splash->load();
	EXPECT_TRUE(splash->shader->loaded);
	EXPECT_TRUE(splash->splashMesh->mesh->loaded);
	EXPECT_TRUE(splash->texture->loaded);

	frame();
	// The picture, read back from the file again, is drawn as before: red above green.
	const auto at = [this](int x, int y) { return &splash->frame[(static_cast<size_t>(y) * WIDTH + x) * 4]; };
	EXPECT_EQ(at(32, 40)[0], 255);
	EXPECT_EQ(at(32, 40)[1], 0);
	EXPECT_EQ(at(32, 24)[0], 0);
	EXPECT_EQ(at(32, 24)[1], 255);
	EXPECT_EQ(at(32, 8)[2], 255);
}
