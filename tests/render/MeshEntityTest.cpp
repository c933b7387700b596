// Drawable entities: NodeShadable, MeshEntity and Plane, alone and in a scene's tree.

#include "LogCapture.h"
#include "MeshSupport.h"

#include "core/Log.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/MeshFactory.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentTint.h"

#include <string>

using namespace meshtest;

namespace {

// Pixels as read back from the window in RGBA bytes; CLEAR is the opaque blue that clear() leaves,
// so a pixel still CLEAR after a render was not drawn on.
const Pixel CLEAR{0, 0, 255, 255};
const Pixel RED{255, 0, 0, 255};
const Pixel YELLOW{255, 255, 0, 255};
const Pixel WHITE{255, 255, 255, 255};

// Each test starts on a window cleared to blue, with a fresh matrix stack and default render
// options to pass to every render call.
class EntityGL : public GLTest {
protected:
	MatrixStack stack;
	RenderOptions options;

	void SetUp() override {
		GLTest::SetUp();
		clear();
	}

	static void clear() {
		glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	}

	// Compiled, not loaded: the entity's load links it.
	static ComponentShaderBase* compiledShader(std::array<float, 3> tint = {0, 0, 0}) {
		// Components go in as MVP, texture with threshold -1 so no texel alpha can fall at or
		// below it, then tint; the default all-zero tint adds nothing.
		auto* shader = new ComponentShaderBase();
		shader->components.push_back(new ShaderComponentMVP(shader));
		shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
		shader->components.push_back(new ShaderComponentTint(shader, tint[0], tint[1], tint[2]));
		shader->compileShader();
		return shader;
	}

	// A plane of the given size with a red texture.
	static QuadMesh* redPlane(float half) {
		// Corners at plus and minus half on x and y, so half = 1 fills the window; nearest
		// filtering samples the one red texel everywhere.
		QuadMesh* mesh = makePlaneMesh(true, half, half);
		mesh->magFilter = GL_NEAREST;
		mesh->minFilter = GL_NEAREST;
		mesh->addTexture(memoryTexture(1, 1, 4, {255, 0, 0, 255}));
		return mesh;
	}
};

} // namespace

// The constructor takes one reference on the mesh and hangs it under an intermediate Transform,
// the first child of the entity's own childTransform.
TEST_F(EntityGL, EntityHangsItsMeshUnderATransformOfItsOwnAndHoldsOneReference) {
	QuadMesh* mesh = makePlaneMesh(true, 1, 1);
	auto* entity = new MeshEntity(mesh);
	EXPECT_EQ(mesh->referenceCount, 1);
	EXPECT_EQ(entity->shader, nullptr);
	EXPECT_FALSE(entity->loaded) << "no shader: nothing to load yet";
	EXPECT_NE(entity->facetMask & FACET_SHADABLE, 0u);
	EXPECT_EQ(entity->asShadable, entity);
	ASSERT_EQ(entity->childTransform->children.size(), 1u);
	Transform* middle = entity->childTransform->children[0]->asTransform;
	ASSERT_NE(middle, nullptr);
	EXPECT_EQ(middle->children, std::vector<NodeChild*>{mesh});

	entity->childTransform->addChild(new Transform(), false);
	EXPECT_EQ(entity->childTransform->children.size(), 2u) << "further children go beside the mesh's Transform";

	// The extra reference keeps the mesh alive past the entity: deleting the entity must drop
	// exactly its own reference, 2 to 1, and unparent the mesh; release then brings it to 0.
	mesh->referenceCount += 1;  // keep it to see what the entity gives back
	delete entity;
	EXPECT_EQ(mesh->referenceCount, 1);
	EXPECT_TRUE(mesh->parents.empty());
	NodeResource::release(mesh);
}

TEST_F(EntityGL, SetShaderCountsReferencesOnlyForChanges) {
	ComponentShaderBase* a = compiledShader();
	ComponentShaderBase* b = compiledShader();
	// Counts start at 1 for the test, so the constructor's reference shows as 2 and each later
	// step moves them by one.
	a->referenceCount = 1;  // held by the test
	b->referenceCount = 1;
	auto* entity = new MeshEntity(makePlaneMesh(true, 1, 1), a, false);
	EXPECT_EQ(a->referenceCount, 2);

	entity->setShader(a, false);
	EXPECT_EQ(a->referenceCount, 2) << "same shader";
	entity->setShader(b, false);
	EXPECT_EQ(a->referenceCount, 1) << "swap releases the old one";
	EXPECT_EQ(b->referenceCount, 2);
	EXPECT_EQ(entity->shader, b);
	entity->setShader(nullptr, false);
	EXPECT_EQ(b->referenceCount, 1) << "null releases once";
	EXPECT_EQ(entity->shader, nullptr);

	entity->setShader(a, false);
	auto* uncompiled = new ComponentShaderBase();
	try {
		// load = true on an uncompiled shader throws before any reference is taken, so its count
		// stays 0.
		entity->setShader(uncompiled, true);
		ADD_FAILURE() << "an uncompiled shader was accepted";
	} catch (const FernException& error) {
		EXPECT_STREQ(error.what(), "shader not compiled; cannot setShader");
	}
	EXPECT_EQ(entity->shader, a);
	EXPECT_EQ(a->referenceCount, 2);
	EXPECT_EQ(uncompiled->referenceCount, 0);
	EXPECT_FALSE(entity->loaded);

	delete entity;
	EXPECT_EQ(a->referenceCount, 1) << "the destructor releases the shader";
	delete uncompiled;
	delete a;
	delete b;
}

TEST_F(EntityGL, ConstructorRefusesAnUncompiledShaderBeforeTouchingTheMesh) {
	QuadMesh* mesh = makePlaneMesh(true, 1, 1);
	auto* uncompiled = new ComponentShaderBase();
	try {
		// The check runs before the mesh is parented or referenced; a throwing constructor leaves
		// no entity behind, so nothing else will delete the mesh.
		new MeshEntity(mesh, uncompiled, true);
		ADD_FAILURE() << "an uncompiled shader was accepted";
	} catch (const FernException& error) {
		EXPECT_STREQ(error.what(), "shader not compiled; cannot setShader");
	}
	// Still the caller's: not parented, not referenced, not deleted.
	EXPECT_TRUE(mesh->parents.empty());
	EXPECT_EQ(mesh->referenceCount, 0);
	EXPECT_EQ(mesh->vertices.size(), 4u);
	delete mesh;
	delete uncompiled;
}

TEST_F(EntityGL, SetShaderWithLoadLoadsAnUnloadedEntityAndOnlySwapsOnALoadedOne) {
	// Built with no shader; the setShader below with load true is what loads the entity and its
	// shader together.
	auto* entity = new MeshEntity(redPlane(1.0f), nullptr, true);
	ComponentShaderBase* first = compiledShader();
	entity->setShader(first, true);
	EXPECT_TRUE(entity->loaded);
	EXPECT_TRUE(first->loaded);
	// Attributes bound: it draws.
	entity->render(&stack, &options);
	EXPECT_EQ(pixel(32, 32), RED);

	// setShader releases the old shader once; the extra reference keeps first alive at 1 so the
	// test can unload and delete it at the end.
	first->referenceCount += 1;  // held by the test past the swap
	ComponentShaderBase* second = compiledShader();
	entity->setShader(second, true);
	EXPECT_EQ(entity->shader, second);
	EXPECT_FALSE(second->loaded) << "a loaded entity is not reloaded";
	EXPECT_EQ(first->referenceCount, 1);

	// A full unload and load cycle is what brings the swapped-in shader up and rebinds the mesh to
	// it, after which it draws the same red.
	entity->unload();
	EXPECT_FALSE(entity->loaded);
	EXPECT_FALSE(second->loaded);
	EXPECT_FALSE(entity->mesh->loaded);
	entity->load();
	EXPECT_TRUE(second->loaded);
	clear();
	entity->render(&stack, &options);
	EXPECT_EQ(pixel(32, 32), RED);

	first->unload();
	delete first;
	delete entity;
}

TEST_F(EntityGL, InvisibleEntityDrawsNothingAndLeavesTheOptionsAlone) {
	ComponentShaderBase* shader = compiledShader();
	auto* entity = new MeshEntity(redPlane(1.0f), shader);
	entity->setVisible(false);
	// A shader the entity never set: if render returned early, options.shader still points at it.
	Shader sentinel;
	options.shader = &sentinel;
	entity->render(&stack, &options);
	EXPECT_EQ(options.shader, &sentinel);
	EXPECT_EQ(pixel(32, 32), CLEAR);
	delete entity;
}

TEST_F(EntityGL, ApplyShaderPrefersTheOverride) {
	struct Shadable : NodeShadable {};
	Shadable node;
	Shader own;
	Shader other;
	node.shader = &own;
	own.referenceCount = 1;
	node.applyShader(&options);
	EXPECT_EQ(options.shader, &own);
	options.overrideShader = &other;
	node.applyShader(&options);
	EXPECT_EQ(options.shader, &other);
	node.shader = nullptr;
}

// Full side length, the point passed as origin, and the corners top left, top right, bottom right,
// bottom left; each corner is ±size / 2 minus the origin, e.g. size 4, origin (1, 0, 2): x = -3
// and 1, y = ±2, z = -2.
struct PlaneCorners {
	float size;
	glm::vec3 origin;
	glm::vec3 corners[4];
};

TEST_F(EntityGL, PlaneMovesItsOriginToTheGivenPoint) {
	const PlaneCorners cases[] = {
		{2, {0, 0, 0}, {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}},
		{1, {-0.5f, -0.5f, 0}, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
		{4, {1, 0, 2}, {{-3, 2, -2}, {1, 2, -2}, {1, -2, -2}, {-3, -2, -2}}},
	};
	for (const PlaneCorners& c : cases) {
		Plane plane(c.size, c.origin.x, c.origin.y, c.origin.z);
		EXPECT_STREQ(plane.typeName(), "Plane");
		EXPECT_EQ(plane.shader, nullptr);
		EXPECT_TRUE(plane.mesh->autoRelease);
		EXPECT_TRUE(plane.mesh->dirty);
		ASSERT_EQ(plane.mesh->vertices.size(), 4u);
		for (int i = 0; i < 4; ++i) {
			const Vertex& v = plane.mesh->vertices[i];
			EXPECT_EQ(glm::vec3(v.x, v.y, v.z), c.corners[i]) << "size " << c.size << " corner " << i;
		}
	}
}

// The tree of a scene: an entity moved by its Transform draws with its own shader, with the
// options' override when one is set, and again after the scene is unloaded and loaded.
TEST_F(EntityGL, EntitiesInASceneDrawWithTheirOwnShaderOrTheOverride) {
	Scene scene(nullptr);
	// The 0.5 plane moved right by 0.5 spans x 0 to 1, y -0.5 to 0.5: pixels x 32 to 64, y 16 to
	// 48.
	auto* entity = new MeshEntity(redPlane(0.5f), compiledShader(), false);
	entity->childTransform->translate(0.5f, 0.0f, 0.0f, false);
	scene.childTransform->addChild(entity, false);
	// ±0.5 minus the origin puts the plane at x and y 0 to 1, pixels 32 to 64, over the entity's
	// upper half.
	auto* plane = new Plane(1.0f, -0.5f, -0.5f, 0.0f);
	plane->mesh->magFilter = GL_NEAREST;
	plane->mesh->minFilter = GL_NEAREST;
	ComponentShaderBase* planeShader = compiledShader();
	plane->setShader(planeShader, false);
	scene.childTransform->addChild(plane, false);
	scene.load();
	ASSERT_TRUE(entity->loaded);
	ASSERT_TRUE(plane->loaded);

	// Each scene render logs one warning for the missing camera yet still draws the tree; the two
	// renders below give the two captured messages.
	LogCapture log;
	Shader before;
	options.shader = &before;
	scene.render(&stack, &options);
	// The entity: a unit square right of the centre, its texture red. The plane: the upper
	// right quadrant from its origin, untextured white, drawn later over the entity.
	EXPECT_EQ(pixel(40, 16), RED);
	EXPECT_EQ(pixel(40, 48), WHITE);
	EXPECT_EQ(pixel(16, 16), CLEAR);
	EXPECT_EQ(pixel(16, 48), CLEAR);
	EXPECT_EQ(options.shader, &before);

	// The override adds green to everything it draws.
	ComponentShaderBase* tinted = compiledShader({0.0f, 1.0f, 0.0f});
	// The override is outside the tree, so the test loads it; the entity's attributes were bound
	// against its own shader, so the override must read position at the same location.
	tinted->load();
	ASSERT_EQ(tinted->positionLocation, entity->shader->positionLocation);
	options.overrideShader = tinted;
	clear();
	scene.render(&stack, &options);
	// Red plus the override's full green gives yellow; the white plane already saturates every
	// channel and stays white.
	EXPECT_EQ(pixel(40, 16), YELLOW);
	EXPECT_EQ(pixel(40, 48), WHITE);
	EXPECT_EQ(pixel(16, 16), CLEAR);
	EXPECT_EQ(options.shader, &before);
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>(2, "No active camera; scene cannot be rendered."));

	options.overrideShader = nullptr;
	clear();
	scene.render(&stack, &options);
	const std::vector<uint8_t> first = pixels(0, 0, WIDTH, HEIGHT);
	scene.unload();
	EXPECT_FALSE(entity->shader->loaded);
	EXPECT_EQ(entity->mesh->vao, 0u);
	scene.load();
	clear();
	scene.render(&stack, &options);
	EXPECT_EQ(pixels(0, 0, WIDTH, HEIGHT), first);

	tinted->unload();
	delete tinted;
	scene.unload();
}

TEST_F(EntityGL, NoShaderAnywhereReachesTheMeshWarning) {
	// The Plane has no shader and the options carry none, so the draw reaches the mesh's own
	// warning and draws nothing.
	Plane plane(2.0f, 0, 0, 0);
	LogCapture log;
	plane.render(&stack, &options);
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{"Mesh has no shader"});
	EXPECT_EQ(pixel(32, 32), CLEAR);
}
