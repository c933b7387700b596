// The physics debug drawer under a real GL context: what it draws (read back as pixels), what it
// leaves as it was, what it prints, and teardown with its world in both orders.

#include "DrawGLTest.h"
#include "GLEntryWatch.h"

#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "physics/NodeBulletBody.h"
#include "render/ComponentShaderBase.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <string>

namespace {


// A dynamics world whose debug draw runs a test's own calls on the installed drawer, for the
// primitives Bullet's shapes never ask for.
class ScriptedWorld : public btDiscreteDynamicsWorld {
public:
	// debugDrawWorld runs this in place of Bullet's traversal and passes it the installed drawer.
	// It must be set before any render, because calling an empty std::function throws
	// std::bad_function_call.
	std::function<void(btIDebugDraw*)> script;

	// Borrows the dispatcher, broadphase, solver and collision configuration of an existing
	// BulletWorld, so that BulletWorld must outlive this world.
	explicit ScriptedWorld(BulletWorld& parts)
		: btDiscreteDynamicsWorld(parts.dispatcher, parts.broadphase, parts.solver, parts.collisionConfiguration) {}

	// No collision object is drawn here, only what the script issues.
	void debugDrawWorld() override {
		script(getDebugDrawer());
	}
};

class DebugDrawerTest : public DrawGLTest {
protected:
	std::unique_ptr<BulletWorld> world = std::make_unique<BulletWorld>(btVector3(0.0f, -9.8f, 0.0f));
	std::unique_ptr<NodeBulletBody> quad;
	// The pointer is not owned through a smart pointer because some tests hand the drawer to a
	// parent Transform or delete it early. Those tests set it to nullptr, so the delete in
	// tearDownGL does nothing.
	BulletDebugDrawer* drawer = nullptr;

	void setUpGL() override {
		drawer = new BulletDebugDrawer(world->dynamicsWorld);
		world->dynamicsWorld->setDebugDrawer(drawer);
		// One unit per pixel, origin bottom-left.
		stack.projection = glm::ortho(0.0f, float(WIDTH), 0.0f, float(HEIGHT), -10.0f, 10.0f);
		stack.vpDirty = true;
		stack.mvpDirty = true;
		clear();
	}

	// Teardown order is drawer, then body, then world. Deleting the drawer first removes it from
	// the world while that world still exists.
	void tearDownGL() override {
		delete drawer;
		quad.reset();
		world.reset();
		DrawGLTest::tearDownGL();
	}

	// A static flat hull over the pixel square 16..48, its edges through pixel centres.
	void addQuad() {
		quad = std::make_unique<NodeBulletBody>(world.get());
		// The corners sit on pixel centres, 16.5 and 47.5. Under the one-unit-per-pixel projection
		// each edge therefore covers exactly column or row 16 or 47.
		quad->buildHullCollider({Vertex(16.5f, 16.5f, 0.0f), Vertex(47.5f, 16.5f, 0.0f), Vertex(47.5f, 47.5f, 0.0f),
			Vertex(16.5f, 47.5f, 0.0f)});
		// Mass 0 makes the body static. A static body sleeps, so Bullet draws it in its
		// deactivated colour.
		quad->buildRigidBody(0.0f, 1, -1);
	}

	// Whether every pixel of the window is the clear colour.
	::testing::AssertionResult allClear() {
		// Each pixel is four bytes, RGBA. Byte offset i gives pixel index i/4, at x = index %
		// WIDTH and y = index / WIDTH. Were WIDTH 64, byte 1028 would be pixel 257, that is (1,
		// 4).
		const std::vector<uint8_t> all = pixels(0, 0, WIDTH, HEIGHT);
		for (size_t i = 0; i < all.size(); i += 4) {
			const Pixel p{all[i], all[i + 1], all[i + 2], all[i + 3]};
			// Stops at the first pixel that differs from the clear colour and reports its position
			// and RGB values.
			if (p != CLEAR) {
				const int index = int(i / 4);
				return ::testing::AssertionFailure() << "pixel (" << index % WIDTH << ", " << index / WIDTH << ") is "
													 << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
			}
		}
		return ::testing::AssertionSuccess();
	}
};

// A freshly built drawer starts with debug mode 0, keeps the world it was given, and holds its own
// loaded shader with a reference count of 1.
TEST_F(DebugDrawerTest, ShaderIsLoadedHeldOnceAndNamed) {
	EXPECT_EQ(drawer->debugMode, 0);
	EXPECT_EQ(drawer->world, world->dynamicsWorld);
	ASSERT_NE(drawer->shader, nullptr);
	EXPECT_TRUE(drawer->shader->loaded);
	EXPECT_GT(drawer->shader->programId, 0);
	EXPECT_EQ(drawer->shader->referenceCount, 1);
	EXPECT_EQ(drawer->shader->name, "Bullet Debug Drawer shader");
	ASSERT_EQ(drawer->shader->components.size(), 2u);
	// setDebugMode stores the mask exactly as given, and getDebugMode returns it unchanged.
	drawer->setDebugMode(0x4001);
	EXPECT_EQ(drawer->getDebugMode(), 0x4001);
}

TEST_F(DebugDrawerTest, HullInWireframeShowsItsEdgesInTheColourBulletAsksFor) {
	addQuad();
	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe | btIDebugDraw::DBG_DrawNormals);
	struct Case {
		const char* name;
		bool customColour;
		Pixel expected;
	};
	// A static body sleeps, and Bullet draws sleeping objects in its "deactivated" green.
	const Case cases[] = {{"sleeping", false, GREEN}, {"custom colour", true, MAGENTA}};
	for (const Case& c : cases) {
		if (c.customColour) {
			quad->body->setCustomDebugColor(btVector3(1.0f, 0.0f, 1.0f));
		}
		clear();
		drawer->render(&stack, &options);
		// These points are the midpoints of all four edges plus two opposite corners; each lies on
		// column or row 16 or 47.
		for (auto [x, y] : {std::pair{16, 32}, {47, 32}, {32, 16}, {32, 47}, {16, 16}, {47, 47}}) {
			EXPECT_EQ(pixel(x, y), c.expected) << c.name << " edge at (" << x << ", " << y << "): " << describe(pixel(x, y));
		}
		// Wireframe mode outlines the hull only, so the interior stays unpainted.
		EXPECT_EQ(pixel(32, 32), CLEAR) << c.name << ": inside";
		EXPECT_EQ(pixel(5, 5), CLEAR) << c.name << ": outside";
		EXPECT_EQ(pixel(32, 52), CLEAR) << c.name << ": above";
	}
	expectNoGLError("wireframe");
}

// The parent's translation of (10, 5) moves the left edge from column 16 to 26 and the bottom edge
// from row 16 to 21. The probes sit on those moved edges, for example (26, 37), where 37 = 32 + 5.
TEST_F(DebugDrawerTest, DrawnInTheSceneTreeFollowsItsParentTransform) {
	addQuad();
	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	auto* parent = new Transform();
	parent->translate(10.0f, 5.0f, 0.0f);
	parent->addChild(drawer, false);
	parent->render(&stack, &options);
	EXPECT_EQ(pixel(26, 37), GREEN) << "left edge moved by the parent";
	EXPECT_EQ(pixel(42, 21), GREEN) << "bottom edge moved by the parent";
	EXPECT_EQ(pixel(16, 32), CLEAR) << "nothing left where the edge would be unmoved";
	// The parent owns the drawer now.
	delete parent;
	// The parent has already deleted the drawer, so clearing the pointer keeps tearDownGL from
	// deleting it a second time.
	drawer = nullptr;
}

TEST_F(DebugDrawerTest, DrawsAgainAfterAReload) {
	addQuad();
	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	drawer->render(&stack, &options);
	// unload leaves the shader unloaded, so load must bring it back before the second render can
	// draw anything.
	drawer->unload();
	EXPECT_FALSE(drawer->shader->loaded);
	drawer->load();
	EXPECT_TRUE(drawer->loaded);
	clear();
	drawer->render(&stack, &options);
	EXPECT_EQ(pixel(16, 32), GREEN);
}

TEST_F(DebugDrawerTest, ModeZeroAndAnInvisibleDrawerDrawNothing) {
	addQuad();
	struct Case {
		const char* name;
		int mode;
		bool visible;
	};
	for (const Case& c : {Case{"mode 0", 0, true}, Case{"invisible", btIDebugDraw::DBG_DrawWireframe, false}}) {
		clear();
		// These are reset before each case so the checks below show only what render itself set.
		options.shader = nullptr;
		glUseProgram(0);
		drawer->setDebugMode(c.mode);
		drawer->visible = c.visible;
		drawer->render(&stack, &options);
		EXPECT_TRUE(allClear()) << c.name;
		GLint program = -1;
		glGetIntegerv(GL_CURRENT_PROGRAM, &program);
		if (c.visible) {
			// Mode 0 still binds the shader and makes it the frame's; it draws nothing.
			EXPECT_EQ(options.shader, drawer->shader) << c.name;
			EXPECT_EQ(program, drawer->shader->programId) << c.name;
		} else {
			EXPECT_EQ(options.shader, nullptr) << c.name;
			EXPECT_EQ(program, 0) << c.name;
		}
	}
	expectNoGLError("nothing drawn");
}

TEST_F(DebugDrawerTest, AFrameWithNothingToDrawUploadsNothing) {
	addQuad();
	// Each watch counts calls made through that GLEW entry point while the watch is alive.
	GLEntryWatch<&__glewUniformMatrix4fv> matrices;
	GLEntryWatch<&__glewUniform1i> integers;
	drawer->setDebugMode(0);
	drawer->render(&stack, &options);
	// Mode 0 still binds the shader, as the previous test shows, yet it sets no matrix or integer
	// uniform.
	EXPECT_EQ(matrices.count() + integers.count(), 0);
	EXPECT_TRUE(allClear());

	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	drawer->render(&stack, &options);
	EXPECT_GT(matrices.count(), 0) << "a frame that draws places its lines";
	EXPECT_FALSE(allClear());
}

TEST_F(DebugDrawerTest, LineWidthAndDepthTestAreAsBefore) {
	addQuad();
	struct Case {
		bool depth;
		float lineWidth;
	};
	for (int mode : {0, int(btIDebugDraw::DBG_DrawWireframe)}) {
		// Each case changes both the depth switch and the line width from the case before. A
		// render that reset either state to a fixed value would therefore fail at least one case.
		// Every combination runs in a mode that draws nothing and in one that draws.
		for (const Case& c : {Case{true, 1.0f}, Case{false, 4.0f}, Case{true, 3.0f}}) {
			drawer->setDebugMode(mode);
			if (c.depth) {
				glEnable(GL_DEPTH_TEST);
			} else {
				glDisable(GL_DEPTH_TEST);
			}
			glLineWidth(c.lineWidth);
			drawer->render(&stack, &options);
			GLfloat width = 0.0f;
			glGetFloatv(GL_LINE_WIDTH, &width);
			EXPECT_FLOAT_EQ(width, c.lineWidth) << "mode " << mode;
			EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depth) << "mode " << mode;
			// The stack and options pointers are held only for the duration of render.
			EXPECT_EQ(drawer->matrixStack, nullptr);
			EXPECT_EQ(drawer->renderOptions, nullptr);
		}
	}
	expectNoGLError("state");
}

TEST_F(DebugDrawerTest, PrimitivesLandWhereAskedInTheirColours) {
	ScriptedWorld scripted(*world);
	// Declared after scripted, so it is destroyed first, while the world it is installed in still
	// exists.
	BulletDebugDrawer scriptedDrawer(&scripted);
	scripted.setDebugDrawer(&scriptedDrawer);
	struct Probe {
		int x, y;
		Pixel expected;
		// Per channel; the colour of a two-coloured line is interpolated along it.
		int tolerance = 0;
	};
	struct Case {
		const char* name;
		std::function<void(btIDebugDraw*)> script;
		std::vector<Probe> probes;
	};
	const btVector3 red(1.0f, 0.0f, 0.0f);
	const btVector3 green(0.0f, 1.0f, 0.0f);
	const Case cases[] = {
		// Placed around its position, not around the origin.
		{"sphere", [&](btIDebugDraw* d) { d->drawSphere(btVector3(44.0f, 44.0f, 0.0f), 6.0f, red); },
			{{44, 44, RED}, {40, 44, RED}, {44, 48, RED}, {1, 1, CLEAR}, {44, 52, CLEAR}}},
		{"line with one colour per end", [&](btIDebugDraw* d) {
			 // The line runs up column 8 from y 4 to y 60. At the centre of row 31, t = (31.5 - 4)
			 // / 56 ≈ 0.49, which gives red ≈ 0.51 × 255 ≈ 130 and green ≈ 125.
			 d->drawLine(btVector3(8.5f, 4.0f, 0.0f), btVector3(8.5f, 60.0f, 0.0f), red, green);
		 },
			{{8, 4, RED, 4}, {8, 31, Pixel{130, 125, 0, 255}, 5}, {8, 59, GREEN, 4}, {12, 32, CLEAR}}},
		{"line with one colour", [&](btIDebugDraw* d) {
			 d->drawLine(btVector3(2.0f, 30.5f, 0.0f), btVector3(62.0f, 30.5f, 0.0f), green);
		 },
			{{10, 30, GREEN}, {50, 30, GREEN}, {32, 34, CLEAR}}},
		{"triangle", [&](btIDebugDraw* d) {
			 // The probes test a filled triangle, not an outline. (25, 25) lies inside the
			 // hypotenuse x + y = 60, while (45, 45) lies outside it.
			 d->drawTriangle(btVector3(10.0f, 10.0f, 0.0f), btVector3(50.0f, 10.0f, 0.0f), btVector3(10.0f, 50.0f, 0.0f),
				 btVector3(1.0f, 1.0f, 0.0f), 1.0f);
		 },
			{{15, 15, YELLOW}, {25, 25, YELLOW}, {45, 45, CLEAR}}},
		{"contact point", [&](btIDebugDraw* d) {
			 // The mark runs only along +x from the point, at row 10. Column 28 before the point
			 // and column 55 past the end stay clear.
			 d->drawContactPoint(btVector3(32.0f, 10.5f, 0.0f), btVector3(20.0f, 0.0f, 0.0f), 0.5f, 3, red);
		 },
			{{33, 10, RED}, {50, 10, RED}, {28, 10, CLEAR}, {55, 10, CLEAR}}},
		{"text draws nothing", [&](btIDebugDraw* d) { d->draw3dText(btVector3(32.0f, 32.0f, 0.0f), "label"); },
			{}},
	};
	scriptedDrawer.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	for (const Case& c : cases) {
		scripted.script = c.script;
		clear();
		scriptedDrawer.render(&stack, &options);
		// A case without probes instead requires the whole window to stay clear.
		if (c.probes.empty()) {
			EXPECT_TRUE(allClear()) << c.name;
		}
		for (const Probe& probe : c.probes) {
			const Pixel p = pixel(probe.x, probe.y);
			for (int channel = 0; channel < 4; ++channel) {
				// Alpha is checked as well. A tolerance of 0 demands an exact match.
				EXPECT_NEAR(p[channel], probe.expected[channel], probe.tolerance)
					<< c.name << " at (" << probe.x << ", " << probe.y << "): " << describe(p);
			}
		}
		expectNoGLError(c.name);
	}
}

TEST_F(DebugDrawerTest, ErrorReportPrintsItsTextLiterally) {
	::testing::internal::CaptureStdout();
	// The text contains printf conversions and no arguments. The expected output is the text
	// verbatim followed by a newline.
	drawer->reportErrorWarning("100%s of %d done");
	const std::string out = ::testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "100%s of %d done\n");
}

TEST_F(DebugDrawerTest, DrawerDeletedBeforeTheWorldUninstallsItself) {
	addQuad();
	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	delete drawer;
	drawer = nullptr;
	// Deleting the drawer removed it from the world it was installed in.
	EXPECT_EQ(world->dynamicsWorld->getDebugDrawer(), nullptr);
	// Would call into the freed drawer otherwise.
	world->dynamicsWorld->debugDrawWorld();
}

TEST_F(DebugDrawerTest, WorldDeletedBeforeTheDrawerAndItsBodies) {
	addQuad();
	drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
	// Resetting the world first clears the drawer's world pointer and the body's pointer.
	world.reset();
	EXPECT_EQ(drawer->world, nullptr);
	EXPECT_EQ(quad->body, nullptr);
	// Nothing left to draw, and nothing freed is touched.
	drawer->render(&stack, &options);
	EXPECT_TRUE(allClear());
	delete drawer;
	drawer = nullptr;
	quad.reset();
}

} // namespace
