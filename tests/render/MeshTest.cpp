// The GPU mesh: its GL objects and bindings, the builders, the quad-to-triangle conversion,
// texture references, the draw's warnings and what a drawn mesh shows.

#include "GLEntryWatch.h"
#include "LogCapture.h"
#include "MeshSupport.h"

#include "core/Transform.h"
#include "render/ComponentShaderText.h"
#include "render/MeshFactory.h"
#include "render/MeshInterface.h"
#include "render/QuadMesh.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentText.h"
#include "render/ShaderComponentTint.h"
#include "render/Texture.h"
#include "render/TriMesh.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>

using namespace meshtest;

namespace {

// Every mesh test draws into a cleared window with standard alpha blending on; the alpha and
// threshold pixel cases depend on that blend function.
class MeshGL : public DrawGLTest {
protected:
	void setUpGL() override {
		clear();
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}

	// A full-window plane bound to the shader, sampled texel by texel.
	MeshInterface* fullWindowPlane(Shader* shader) {
		// Attributes are bound at build time, against the shader the plane will draw with, before
		// any upload; the plane stays dirty until its first draw.
		MeshInterface* plane = makePlaneMesh(true, 1.0f, 1.0f);
		plane->magFilter = GL_NEAREST;
		plane->minFilter = GL_NEAREST;
		plane->bindVertexAttributes(shader);
		return plane;
	}
};

// Besides position, normal and UV, each vertex must keep the opaque white colour the builders
// leave.
void expectVertex(const Vertex& v, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
	EXPECT_EQ(glm::vec3(v.x, v.y, v.z), position);
	EXPECT_EQ(glm::vec3(v.nx, v.ny, v.nz), normal);
	EXPECT_EQ(glm::vec2(v.u, v.v), uv);
	EXPECT_EQ(glm::vec4(v.red, v.green, v.blue, v.alpha), glm::vec4(1, 1, 1, 1));
}

} // namespace

TEST(Vertex, PositionAloneIsWhiteOpaqueWithZeroNormalAndUV) {
	Vertex v(1, 2, 3);
	expectVertex(v, {1, 2, 3}, {0, 0, 0}, {0, 0});
}

// Construction already creates the VAO, VBO and IBO, with the IBO attached to the VAO, and marks
// the mesh loaded but clean.
TEST_F(MeshGL, NewMeshIsLoadedWithItsIndexBufferAttachedAndEmptyListsDrawNothing) {
	auto* shader = texturedShader();
	auto* mesh = new MeshInterface(GL_TRIANGLES);
	EXPECT_TRUE(mesh->loaded);
	EXPECT_FALSE(mesh->dirty);
	EXPECT_TRUE(mesh->autoRelease);
	EXPECT_EQ(glIsVertexArray(mesh->vao), GL_TRUE);
	EXPECT_EQ(glIsBuffer(mesh->vbo), GL_TRUE);
	EXPECT_EQ(glIsBuffer(mesh->ibo), GL_TRUE);
	EXPECT_EQ(mesh->wrapMode, GL_REPEAT);
	EXPECT_EQ(mesh->magFilter, GL_LINEAR);
	EXPECT_EQ(mesh->minFilter, GL_LINEAR_MIPMAP_LINEAR);
	EXPECT_EQ(mesh->bufferUsage, static_cast<GLenum>(GL_STATIC_DRAW));
	glBindVertexArray(mesh->vao);
	EXPECT_EQ(boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING), mesh->ibo);
	glBindVertexArray(0);

	LogCapture log;
	// With empty vertex and index lists the draw must issue no GL error and log nothing.
	mesh->bindVertexAttributes(shader);
	draw(mesh, shader);
	expectNoGLError("empty draw");
	EXPECT_TRUE(log.messages.empty());
	EXPECT_EQ(pixel(32, 32), CLEAR);
	delete mesh;
	shader->unload();
	delete shader;
}

// A caller's vertex array and the index buffer attached to it survive building, uploading and
// drawing a mesh.
TEST_F(MeshGL, CallersVertexArrayAndItsIndexBufferSurviveBuildAndDraw) {
	// The caller's bindings are checked both after the builder, which binds attributes, and after
	// the draw, which uploads.
	GLuint callerVao = 0;
	GLuint callerIndices = 0;
	glGenVertexArrays(1, &callerVao);
	glGenBuffers(1, &callerIndices);
	glBindVertexArray(callerVao);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, callerIndices);

	auto* shader = texturedShader();
	MeshInterface* plane = fullWindowPlane(shader);
	EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), callerVao);
	EXPECT_EQ(boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING), callerIndices);
	ASSERT_TRUE(plane->dirty);
	draw(plane, shader);
	EXPECT_FALSE(plane->dirty);
	EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), callerVao);
	EXPECT_EQ(boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING), callerIndices);
	EXPECT_EQ(boundName(GL_CURRENT_PROGRAM), static_cast<GLuint>(shader->programId));
	EXPECT_EQ(pixel(32, 32), WHITE);

	glBindVertexArray(0);
	glDeleteBuffers(1, &callerIndices);
	glDeleteVertexArrays(1, &callerVao);
	delete plane;
	shader->unload();
	delete shader;
}

TEST_F(MeshGL, UnloadKeepsTheListsAndReloadDrawsTheSamePixels) {
	auto* shader = texturedShader();
	MeshInterface* plane = fullWindowPlane(shader);
	ProgrammaticTexture* texture = memoryTexture(2, 2, 4,
		{200, 20, 40, 255, 10, 220, 30, 255, 50, 60, 230, 255, 250, 250, 0, 255});
	plane->addTexture(texture);
	draw(plane, shader);
	const std::vector<uint8_t> before = pixels(0, 0, WIDTH, HEIGHT);

	// Unloading frees the GL objects but keeps the 4 vertices and 4 indices and marks the mesh
	// dirty, so the next load uploads them into new buffers.
	plane->unload();
	shader->unload();
	expectUnloaded(*plane, 4, 4);
	EXPECT_TRUE(plane->dirty);
	EXPECT_FALSE(texture->loaded);

	glClear(GL_COLOR_BUFFER_BIT);
	shader->load();
	plane->load();
	EXPECT_TRUE(texture->loaded);
	EXPECT_FALSE(plane->dirty);
	// load makes a new VAO, so attributes must be bound again before drawing.
	plane->bindVertexAttributes(shader);
	draw(plane, shader);
	EXPECT_EQ(pixels(0, 0, WIDTH, HEIGHT), before);
	// Texel 0 lands in the top left quadrant, since row 0 is at the top.
	EXPECT_EQ(pixel(16, 48), (Pixel{200, 20, 40, 255}));

	delete plane;
	shader->unload();
	delete shader;
}

// One broken state per case, with the warning render must log for it.
struct WarningCase {
	const char* name;
	// Breaks the mesh (or the options) before the draw.
	std::function<void(MeshInterface*, RenderOptions*)> breakIt;
	std::string warning;
	// Whether the destructor finds the same fault and leaves the GL objects alone.
	bool objectsInvalid;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
	*os << c.name;
}

class MeshWarnings : public MeshGL, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(MeshWarnings, DrawNothingAndWarn) {
	const WarningCase& c = GetParam();
	auto* shader = texturedShader();
	MeshInterface* plane = fullWindowPlane(shader);
	// A stack texture never loaded, added so the test can see whether destruction gives its
	// reference back.
	Texture texture("never loaded", false, false, false);
	plane->addTexture(&texture);
	// Clean first: an upload would bind the deleted name again, which recreates the buffer.
	plane->uploadIfDirty();
	// The shader reaches the mesh only through the options, which the NoShader case clears.
	options.shader = shader;
	c.breakIt(plane, &options);

	LogCapture log;
	plane->render(&stack, &options);
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{c.warning});
	EXPECT_EQ(pixel(32, 32), CLEAR);

	// The names are read before deletion so their validity can be checked afterwards.
	const GLuint vbo = plane->vbo;
	const GLuint ibo = plane->ibo;
	LogCapture destruction;
	delete plane;
	// A broken mesh warns again at destruction and deletes none of its GL objects, yet still
	// releases its textures; a working one deletes them quietly.
	if (c.objectsInvalid) {
		EXPECT_EQ(destruction.of(LogLevel::Warning), std::vector<std::string>{c.warning});
		EXPECT_EQ(texture.referenceCount, 0) << "textures not released although the mesh is gone";
		// What was still valid was not deleted either.
		if (c.warning == "Mesh VAO is invalid") {
			EXPECT_EQ(glIsBuffer(vbo), GL_TRUE);
		}
		if (c.warning != "Mesh IBO is invalid") {
			EXPECT_EQ(glIsBuffer(ibo), GL_TRUE);
		}
	} else {
		EXPECT_TRUE(destruction.messages.empty());
		EXPECT_EQ(texture.referenceCount, 0);
		EXPECT_EQ(glIsBuffer(vbo), GL_FALSE);
	}
	shader->unload();
	delete shader;
}

// Each case is named by its own name field, so failures read DeletedVao and so on.
INSTANTIATE_TEST_SUITE_P(Cases, MeshWarnings,
	::testing::Values(
		WarningCase{"DeletedVao", [](MeshInterface* m, RenderOptions*) { glDeleteVertexArrays(1, &m->vao); },
			"Mesh VAO is invalid", true},
		WarningCase{"DeletedVbo", [](MeshInterface* m, RenderOptions*) { glDeleteBuffers(1, &m->vbo); },
			"Mesh VBO is invalid", true},
		WarningCase{"DeletedIbo", [](MeshInterface* m, RenderOptions*) { glDeleteBuffers(1, &m->ibo); },
			"Mesh IBO is invalid", true},
		WarningCase{"NoShader", [](MeshInterface*, RenderOptions* o) { o->shader = nullptr; }, "Mesh has no shader",
			false}),
	[](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// Textures hold one reference per entry: removeTexture drops the oldest, clearTextures drops all,
// and the same texture added twice counts twice.
TEST_F(MeshGL, TexturesAreReferencedAndReleasedInOrder) {
	Texture a("a", false, false, false);
	Texture b("b", false, false, false);
	Texture c("c", false, false, false);
	auto* mesh = new QuadMesh(true);
	mesh->addTexture(&a);
	mesh->addTexture(&b);
	EXPECT_EQ(a.referenceCount, 1);
	EXPECT_EQ(b.referenceCount, 1);
	EXPECT_FALSE(a.loaded) << "adding does not load";

	mesh->removeTexture();
	EXPECT_EQ(mesh->textures, std::vector<Texture*>{&b});
	EXPECT_EQ(a.referenceCount, 0);
	EXPECT_EQ(b.referenceCount, 1);

	mesh->addTexture(&c);
	mesh->clearTextures();
	EXPECT_TRUE(mesh->textures.empty());
	EXPECT_EQ(b.referenceCount, 0);
	EXPECT_EQ(c.referenceCount, 0);
	mesh->removeTexture();  // nothing to remove: no effect
	EXPECT_EQ(a.referenceCount, 0);

	mesh->addTexture(&a);
	mesh->addTexture(&a);
	EXPECT_EQ(a.referenceCount, 2);
	delete mesh;
	EXPECT_EQ(a.referenceCount, 0) << "each entry gives its reference back at destruction";
}

// A mesh that outlives its context finds its GL names gone: it deletes none of them, but it
// still gives its textures back.
TEST_F(MeshGL, AMeshDestroyedAfterItsContextReleasesItsTextures) {
	Texture held("held", false, false, false);
	auto* mesh = new QuadMesh(true);
	mesh->addTexture(&held);
	mesh->addTexture(&held);
	ASSERT_EQ(held.referenceCount, 2);

	// With no current context every GL name checks invalid; the destructor warns only about the
	// VAO and deletes nothing.
	glfwMakeContextCurrent(nullptr);
	LogCapture log;
	delete mesh;
	// The context is restored before any further GL call, including the fixture's teardown.
	glfwMakeContextCurrent(window);
	EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{"Mesh VAO is invalid"});
	EXPECT_EQ(held.referenceCount, 0) << "each entry gives its reference back";
}

// The shader components find the drawn mesh's textures; the draw then sets the mesh's wrap mode
// and filters on the texture bound last, in the active unit.
TEST_F(MeshGL, DrawBindsTheMeshTexturesAndSetsItsFiltersOnTheLastOne) {
	auto* shader = texturedShader();
	MeshInterface* plane = fullWindowPlane(shader);
	// Two one-texel textures: green added first, red second.
	ProgrammaticTexture* first = memoryTexture(1, 1, 4, {0, 255, 0, 255});
	ProgrammaticTexture* second = memoryTexture(1, 1, 4, {255, 0, 0, 255});
	plane->addTexture(first);
	plane->addTexture(second);
	plane->wrapMode = GL_CLAMP_TO_EDGE;
	plane->minFilter = GL_LINEAR;

	std::vector<GLuint> ids;
	// drawnMeshTextureIds fills ids in the order the textures were added, and for a non-mesh or
	// null node returns false with ids emptied.
	EXPECT_TRUE(drawnMeshTextureIds(plane, &ids));
	EXPECT_EQ(ids, (std::vector<GLuint>{first->textureId, second->textureId}));
	Transform notAMesh;
	EXPECT_FALSE(drawnMeshTextureIds(&notAMesh, &ids));
	EXPECT_TRUE(ids.empty());
	EXPECT_FALSE(drawnMeshTextureIds(nullptr, &ids));

	draw(plane, shader);
	EXPECT_EQ(pixel(32, 32), (Pixel{0, 255, 0, 255})) << "only the first texture shows";
	// The draw binds the textures in turn, the first in unit 0 and the second in unit 1, which
	// stays active afterwards.
	EXPECT_EQ(boundName(GL_ACTIVE_TEXTURE), static_cast<GLuint>(GL_TEXTURE1));
	EXPECT_EQ(boundName(GL_TEXTURE_BINDING_2D), second->textureId);
	GLint value = 0;
	// MAG_FILTER is NEAREST from fullWindowPlane, MIN_FILTER and wrap come from the settings
	// above; all four are on the second texture.
	const std::pair<GLenum, GLint> expected[] = {{GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
		{GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}, {GL_TEXTURE_MAG_FILTER, GL_NEAREST}, {GL_TEXTURE_MIN_FILTER, GL_LINEAR}};
	for (const auto& [parameter, wanted] : expected) {
		glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
		EXPECT_EQ(value, wanted) << "parameter 0x" << std::hex << parameter;
	}
	glActiveTexture(GL_TEXTURE0);
	glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
	EXPECT_EQ(value, GL_REPEAT) << "the first texture keeps its own";

	delete plane;
	shader->unload();
	delete shader;
}

// A textured shader and a full-window plane drawn through it, both gone at the end.
class MeshDrawGL : public MeshGL {
protected:
	// Both are built in setUpGL, after the blending set-up, and deleted in tearDownGL, the plane
	// before the shader is unloaded.
	ComponentShaderBase* shader = nullptr;
	MeshInterface* plane = nullptr;

	void setUpGL() override {
		MeshGL::setUpGL();
		shader = texturedShader();
		plane = fullWindowPlane(shader);
	}
	void tearDownGL() override {
		delete plane;
		shader->unload();
		delete shader;
		MeshGL::tearDownGL();
	}
};

TEST_F(MeshDrawGL, ADrawBindsEachTextureOnceAndUploadsOnlyTheMatricesTheProgramReads) {
	plane->addTexture(memoryTexture(1, 1, 4, {0, 255, 0, 255}));
	plane->addTexture(memoryTexture(1, 1, 4, {255, 0, 0, 255}));
	// The first draw also uploads for each component's own first clean.
	draw(plane, shader);
	std::vector<GLint> matrixLocations;
	// The watches start after the first draw, so only the three draws below are counted.
	GLEntryWatch<&__glewUniformMatrix4fv> matrices(
		[&](GLint location, GLsizei, GLboolean, const GLfloat*) { matrixLocations.push_back(location); });
	GLEntryWatch<&__glewActiveTexture> units;

	for (int i = 0; i < 3; ++i) {
		draw(plane, shader);
	}
	EXPECT_EQ(pixel(32, 32), GREEN);
	EXPECT_EQ(units.count(), 3 * 2) << "each of the two textures once per draw";
	// An unlit program reads the product alone; the other three matrices have no location.
	const GLint mvp = static_cast<ShaderComponentMVP*>(shader->components[0])->mvpLocation;
	ASSERT_NE(mvp, -1);
	// One upload per draw: three entries, each the MVP location.
	EXPECT_EQ(matrixLocations, std::vector<GLint>(3, mvp));
}

TEST_F(MeshDrawGL, AMeshWithoutTexturesLeavesTheBoundTexturesParametersAlone) {
	GLuint other = 0;
	glGenTextures(1, &other);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, other);
	// Parameters on a texture the mesh does not own, bound in unit 0, that a draw without textures
	// must leave unchanged.
	const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
		{GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT}, {GL_TEXTURE_MAG_FILTER, GL_LINEAR}, {GL_TEXTURE_MIN_FILTER, GL_LINEAR}};
	for (const auto& [parameter, value] : parameters) {
		glTexParameteri(GL_TEXTURE_2D, parameter, value);
	}

	draw(plane, shader);
	// No texture: the plane shows its white vertex colour.
	EXPECT_EQ(pixel(32, 32), WHITE);
	ASSERT_EQ(boundName(GL_TEXTURE_BINDING_2D), other);
	for (const auto& [parameter, value] : parameters) {
		GLint actual = 0;
		glGetTexParameteriv(GL_TEXTURE_2D, parameter, &actual);
		EXPECT_EQ(actual, value) << "parameter 0x" << std::hex << parameter;
	}

	glDeleteTextures(1, &other);
}

TEST_F(MeshDrawGL, TheIndexBufferIsUploadedOnlyWhenItsListChanged) {
	// Two triangles over the window: the upper right one first.
	auto* mesh = new TriMesh(true);
	// Corners top left, top right, bottom right, bottom left, so indices 0, 1, 2 are the upper
	// right triangle and 2, 3, 0 the lower left.
	for (const auto& [x, y] : {std::pair{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
		mesh->vertices.emplace_back(x, y, 0.0f);
	}
	mesh->indices = {0, 1, 2, 2, 3, 0};
	mesh->dirty = true;
	mesh->bindVertexAttributes(shader);
	std::vector<GLenum> uploads;
	GLEntryWatch<&__glewBufferData> bufferData(
		[&](GLenum target, GLsizeiptr, const void*, GLenum) { uploads.push_back(target); });
	draw(mesh, shader);
	// The first upload of a mesh fills both buffers, vertices first.
	EXPECT_EQ(uploads, (std::vector<GLenum>{GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}));

	// New vertex colours, the same indices.
	uploads.clear();
	// Zeroing green and blue turns the white vertex colour red; the indices stay as they were, so
	// only the array buffer is uploaded.
	for (Vertex& vertex : mesh->vertices) {
		vertex.green = 0.0f;
		vertex.blue = 0.0f;
	}
	mesh->dirty = true;
	draw(mesh, shader);
	EXPECT_EQ(uploads, (std::vector<GLenum>{GL_ARRAY_BUFFER}));
	EXPECT_EQ(pixel(48, 48), RED);
	EXPECT_EQ(pixel(16, 16), RED);

	// The upper right triangle alone.
	uploads.clear();
	// Dropping the lower left triangle changes the index list, so both buffers are uploaded and
	// pixel (16, 16) keeps the clear colour.
	mesh->indices = {0, 1, 2};
	mesh->dirty = true;
	clear();
	draw(mesh, shader);
	EXPECT_EQ(uploads, (std::vector<GLenum>{GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}));
	EXPECT_EQ(pixel(48, 48), RED);
	EXPECT_EQ(pixel(16, 16), CLEAR);

	// New buffers after a reload take both lists again.
	uploads.clear();
	// The reload gives new buffers, which need both lists again and fresh attribute bindings.
	mesh->unload();
	mesh->load();
	mesh->bindVertexAttributes(shader);
	clear();
	draw(mesh, shader);
	EXPECT_EQ(uploads, (std::vector<GLenum>{GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}));
	EXPECT_EQ(pixel(48, 48), RED);
	EXPECT_EQ(pixel(16, 16), CLEAR);
	delete mesh;
}

TEST_F(MeshGL, CubeBuilderMakesSixOutwardFacesOfOneWinding) {
	// s is half the edge: every corner coordinate is ±0.5.
	const float s = 0.5f;
	QuadMesh* cube = makeCubeMesh(s);
	EXPECT_EQ(cube->drawMode, static_cast<GLenum>(GL_QUADS));
	EXPECT_TRUE(cube->autoRelease);
	EXPECT_TRUE(cube->dirty);
	// Six faces of four unshared corners each: 24 vertices, indices 0 to 23 in order.
	ASSERT_EQ(cube->vertices.size(), 24u);
	ASSERT_EQ(cube->indices.size(), 24u);
	const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
	std::set<std::tuple<float, float, float>> normals;
	for (uint32_t face = 0; face < 6; ++face) {
		SCOPED_TRACE("face " + std::to_string(face));
		const Vertex* v = &cube->vertices[face * 4];
		glm::vec3 normal(v[0].nx, v[0].ny, v[0].nz);
		EXPECT_EQ(glm::length(normal), 1.0f);
		normals.insert({normal.x, normal.y, normal.z});
		std::set<std::tuple<float, float, float>> corners;
		for (uint32_t i = 0; i < 4; ++i) {
			EXPECT_EQ(cube->indices[face * 4 + i], face * 4 + i);
			glm::vec3 p(v[i].x, v[i].y, v[i].z);
			// Every corner is a corner of the cube, on the side the normal points to.
			EXPECT_EQ(glm::abs(p), glm::vec3(s));
			EXPECT_FLOAT_EQ(glm::dot(p, normal), s);
			EXPECT_EQ(glm::vec3(v[i].nx, v[i].ny, v[i].nz), normal);
			EXPECT_EQ(glm::vec2(v[i].u, v[i].v), uvs[i]);
			EXPECT_EQ(glm::vec4(v[i].red, v[i].green, v[i].blue, v[i].alpha), glm::vec4(1.0f));
			corners.insert({p.x, p.y, p.z});
		}
		EXPECT_EQ(corners.size(), 4u);
		// The corners run round the face, all faces turning the same way seen from outside.
		glm::vec3 p0(v[0].x, v[0].y, v[0].z), p1(v[1].x, v[1].y, v[1].z), p2(v[2].x, v[2].y, v[2].z);
		// A negative dot of the first edge pair's cross product with the normal means the corners
		// turn clockwise seen from outside.
		EXPECT_LT(glm::dot(glm::cross(p1 - p0, p2 - p0), normal), 0.0f);
		// For s = 0.5 the diagonal is 2 * 0.5 * √2 ≈ 1.414.
		EXPECT_FLOAT_EQ(glm::length(p2 - p0), 2.0f * s * std::sqrt(2.0f)) << "p0 and p2 are opposite corners";
	}
	EXPECT_EQ(normals.size(), 6u) << "one face per axis direction";
	delete cube;
}

struct PlaneCase {
	bool autoRelease;
	float w;
	float h;
};

// For w = 2, h = 0.5 the corners are (-2, 0.5), (2, 0.5), (2, -0.5), (-2, -0.5), with v = 0 on the
// top edge and 1 on the bottom.
TEST_F(MeshGL, PlaneBuilderPutsTextureRowZeroAtTheTop) {
	for (const PlaneCase& c : {PlaneCase{true, 1, 1}, PlaneCase{false, 2, 0.5f}}) {
		QuadMesh* plane = makePlaneMesh(c.autoRelease, c.w, c.h);
		EXPECT_EQ(plane->autoRelease, c.autoRelease);
		EXPECT_EQ(plane->indices, (std::vector<uint32_t>{0, 1, 2, 3}));
		ASSERT_EQ(plane->vertices.size(), 4u);
		expectVertex(plane->vertices[0], {-c.w, c.h, 0}, {0, 0, 1}, {0, 0});
		expectVertex(plane->vertices[1], {c.w, c.h, 0}, {0, 0, 1}, {1, 0});
		expectVertex(plane->vertices[2], {c.w, -c.h, 0}, {0, 0, 1}, {1, 1});
		expectVertex(plane->vertices[3], {-c.w, -c.h, 0}, {0, 0, 1}, {0, 1});
		delete plane;
	}
}

TEST_F(MeshGL, QuadsBecomeTrianglesABCCDA) {
	QuadMesh* cube = makeCubeMesh(0.5f);
	// 25 vertices: 25 / 4 gives 6 whole quads and the 25th is dropped, so the result still has 6 *
	// 6 = 36.
	cube->vertices.emplace_back(9, 9, 9);  // a trailing partial group makes no quad
	auto* triangles = new TriMesh(cube);
	EXPECT_EQ(triangles->drawMode, static_cast<GLenum>(GL_TRIANGLES));
	// The converted mesh has autoRelease false, and is dirty so its first draw uploads.
	EXPECT_FALSE(triangles->autoRelease);
	EXPECT_TRUE(triangles->dirty);
	ASSERT_EQ(triangles->vertices.size(), 36u);
	ASSERT_EQ(triangles->indices.size(), 36u);
	// Triangle vertex i copies quad i / 6, corner order[i % 6]; e.g. i = 9 is quad 1, corner
	// order[3] = 2, cube vertex 6.
	const int order[6] = {0, 1, 2, 2, 3, 0};
	for (uint32_t i = 0; i < 36; ++i) {
		EXPECT_EQ(triangles->indices[i], i);
		const Vertex& expected = cube->vertices[(i / 6) * 4 + order[i % 6]];
		const Vertex& actual = triangles->vertices[i];
		EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(Vertex)), 0) << "vertex " << i;
	}

	// Drawn: the front and back faces cover the middle of the window, nothing else.
	auto* shader = texturedShader();
	triangles->bindVertexAttributes(shader);
	draw(triangles, shader);
	// The ±0.5 front and back faces cover pixels 16 to 48 in x and y; (4, 4) lies outside them.
	EXPECT_EQ(pixel(32, 32), WHITE);
	EXPECT_EQ(pixel(4, 4), CLEAR);

	// An empty quad mesh converts to empty lists.
	QuadMesh empty(true);
	TriMesh fromEmpty(&empty);
	EXPECT_TRUE(fromEmpty.vertices.empty());
	EXPECT_TRUE(fromEmpty.indices.empty());
	delete triangles;
	delete cube;
	shader->unload();
	delete shader;
}

TEST_F(MeshGL, AppendMeshShiftsTheAppendedIndices) {
	QuadMesh* first = makePlaneMesh(true, 1, 1);
	QuadMesh* second = makePlaneMesh(true, 2, 2);
	first->uploadIfDirty();
	ASSERT_FALSE(first->dirty);
	// second's 4 indices are shifted by first's 4 vertices, 0 to 3 becoming 4 to 7, and its
	// vertices copied after first's; second itself is unchanged.
	first->appendMesh(second);
	EXPECT_TRUE(first->dirty);
	EXPECT_EQ(first->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
	ASSERT_EQ(first->vertices.size(), 8u);
	// Vertex 4 is second's top left corner, x = -2.
	EXPECT_EQ(first->vertices[4].x, -2.0f);
	EXPECT_EQ(second->vertices.size(), 4u);
	delete first;
	delete second;
}

TEST_F(MeshGL, SetNormalAndSetUVChangeOneVertexAndMarkDirty) {
	QuadMesh* plane = makePlaneMesh(true, 1, 1);
	// Uploads between the setters clear dirty, so each setter is shown to set it anew.
	plane->uploadIfDirty();
	plane->setNormal(2, 0, 1, 0);
	EXPECT_TRUE(plane->dirty);
	plane->uploadIfDirty();
	plane->setUV(2, 0.25f, 0.75f);
	EXPECT_TRUE(plane->dirty);
	expectVertex(plane->vertices[2], {1, -1, 0}, {0, 1, 0}, {0.25f, 0.75f});
	expectVertex(plane->vertices[1], {1, 1, 0}, {0, 0, 1}, {1, 0});
	plane->setUV(4, 1, 1);  // past the end: ignored
	EXPECT_EQ(plane->vertices.size(), 4u);
	delete plane;
}

// What a person sees of a 2 x 2 texture drawn on a full-window plane through the generated
// shaders; the clear colour is blue and blending is on, as in a scene.
struct PixelCase {
	const char* name;
	// Draws with the text shader instead of the generated components; threshold, tint and alpha
	// then play no part.
	bool text;
	float threshold;
	std::array<float, 3> tint;  // all zero: no tint component
	float alpha;                // 1: no alpha component
	// Bytes per texel of the 2 x 2 image: 4 for RGBA, 1 for the text coverage case.
	int channels;
	std::vector<uint8_t> texels;
	std::array<Pixel, 4> expected;  // per quadrant, see QUADRANTS
};

void PrintTo(const PixelCase& c, std::ostream* os) {
	*os << c.name;
}

class MeshPixels : public MeshGL, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(MeshPixels, QuadrantsShowTheComposedTexels) {
	const PixelCase& c = GetParam();
	ComponentShaderBase* shader = nullptr;
	if (c.text) {
		auto* text = new ComponentShaderText();
		text->textComponent->textColor = {1.0f, 0.0f, 0.0f, 1.0f};
		text->textComponent->makeDirty();
		shader = text;
	} else {
		shader = makeShader([&c](ComponentShaderBase* s) {
			s->components.push_back(new ShaderComponentMVP(s));
			s->components.push_back(new ShaderComponentTexture(s, c.threshold));
			// Tint and alpha are appended only when they would change the colour, matching the
			// defaults noted in PixelCase.
			if (c.tint != std::array<float, 3>{0, 0, 0}) {
				s->components.push_back(new ShaderComponentTint(s, c.tint[0], c.tint[1], c.tint[2]));
			}
			if (c.alpha != 1.0f) {
				s->components.push_back(new ShaderComponentAlpha(s, c.alpha));
			}
		});
	}
	MeshInterface* plane = fullWindowPlane(shader);
	plane->addTexture(memoryTexture(2, 2, c.channels, c.texels));
	draw(plane, shader);
	for (int q = 0; q < 4; ++q) {
		// Compared with near, not equality, since the expected values are rounded from derived
		// floats.
		EXPECT_TRUE(near(pixel(QUADRANTS[q].x, QUADRANTS[q].y), c.expected[q])) << "quadrant " << q;
	}
	delete plane;
	shader->unload();
	delete shader;
}

// Row-major RGBA texels of the 2 x 2 image: top left, top right, bottom left, bottom right.
const std::vector<uint8_t> TEXELS{200, 20, 40, 255, 10, 220, 30, 255, 50, 60, 230, 255, 250, 250, 0, 255};

// Worked values: TintAdds adds 0.25 * 255 and 0.5 * 255, so green 20 becomes 147.5 ≈ 148 and red
// 200 clamps to 255; half alpha blends half the texel over blue, so blue 40 becomes 20 + 127.5 ≈
// 148 and alpha 0.25 + 0.5 = 0.75 ≈ 191; with threshold 0.1, alpha 25 / 255 ≈ 0.098 leaves CLEAR
// while 26 / 255 ≈ 0.102 blends yellow over blue into (25, 25, 229); in the text case coverage 255
// shows the red text colour and 0 leaves CLEAR.
INSTANTIATE_TEST_SUITE_P(Cases, MeshPixels,
	::testing::Values(
		PixelCase{"TexelsAreReproduced", false, -1.0f, {0, 0, 0}, 1.0f, 4, TEXELS,
			{Pixel{200, 20, 40, 255}, Pixel{10, 220, 30, 255}, Pixel{50, 60, 230, 255}, Pixel{250, 250, 0, 255}}},
		PixelCase{"AlphaAtOrBelowTheThresholdLeavesTheClearColour", false, 0.1f, {0, 0, 0}, 1.0f, 4,
			{200, 20, 40, 255, 10, 220, 30, 25, 50, 60, 230, 255, 250, 250, 0, 26},
			{Pixel{200, 20, 40, 255}, CLEAR, Pixel{50, 60, 230, 255}, Pixel{25, 25, 229, 232}}},
		PixelCase{"TintAdds", false, -1.0f, {0.25f, 0.5f, 0.0f}, 1.0f, 4, TEXELS,
			{Pixel{255, 148, 40, 255}, Pixel{74, 255, 30, 255}, Pixel{114, 188, 230, 255}, Pixel{255, 255, 0, 255}}},
		PixelCase{"HalfAlphaBlendsHalfway", false, -1.0f, {0, 0, 0}, 0.5f, 4, TEXELS,
			{Pixel{100, 10, 148, 191}, Pixel{5, 110, 143, 191}, Pixel{25, 30, 243, 191}, Pixel{125, 125, 128, 191}}},
		PixelCase{"TextColoursOneChannelCoverageRed", true, -1.0f, {0, 0, 0}, 1.0f, 1, {255, 0, 0, 255},
			{Pixel{255, 0, 0, 255}, CLEAR, CLEAR, Pixel{255, 0, 0, 255}}}),
	[](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });
