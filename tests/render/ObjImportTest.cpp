// OBJ import: one triangle mesh per shape with the shape's own vertices, flipped texture rows,
// and the process ended with exit code 1 for files that cannot be used.

#include "LogCapture.h"
#include "MeshSupport.h"
#include "NotAFile.h"
#include "TempDir.h"

#include "render/MeshLoader.h"
#include "render/TriMesh.h"

#include <string>

using namespace meshtest;

namespace {

class ObjGL : public DrawGLTest {
protected:
	TempDir dir;

	std::vector<TriMesh*> load(const std::string& text, bool autoRelease = true) {
		writeFileText(dir.file("mesh.obj"), text);
		return loadMeshFromObj(dir.file("mesh.obj"), autoRelease);
	}

	static void release(std::vector<TriMesh*>& meshes) {
		for (TriMesh* mesh : meshes) {
			delete mesh;
		}
		meshes.clear();
	}
};

// The text as a regular expression that matches only itself (for the paths of temporary files).
std::string asRegex(const std::string& text) {
	std::string quoted;
	for (char c : text) {
		if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
			quoted += '\\';
		}
		quoted += c;
	}
	return quoted;
}

const std::string SQUARE = "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n";

void expectPlainVertex(const Vertex& v, float x, float y, float z) {
	EXPECT_EQ(v.x, x);
	EXPECT_EQ(v.y, y);
	EXPECT_EQ(v.z, z);
	EXPECT_EQ(v.red + v.green + v.blue + v.alpha, 4.0f);
	EXPECT_EQ(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 0.0f);
	EXPECT_EQ(v.u, 0.0f);
	EXPECT_EQ(v.v, 0.0f);
}

} // namespace

TEST_F(ObjGL, PositionsOnlyGiveAWhiteDrawableMesh) {
	std::vector<TriMesh*> meshes = load(SQUARE + "f 1 2 3 4\n", false);
	ASSERT_EQ(meshes.size(), 1u);
	TriMesh* mesh = meshes[0];
	EXPECT_EQ(mesh->drawMode, static_cast<GLenum>(GL_TRIANGLES));
	EXPECT_FALSE(mesh->autoRelease);
	EXPECT_TRUE(mesh->dirty);
	// The quad is fanned around its first corner; shared corners stay one vertex.
	EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
	ASSERT_EQ(mesh->vertices.size(), 4u);
	expectPlainVertex(mesh->vertices[0], -1, -1, 0);
	expectPlainVertex(mesh->vertices[1], 1, -1, 0);
	expectPlainVertex(mesh->vertices[2], 1, 1, 0);
	expectPlainVertex(mesh->vertices[3], -1, 1, 0);

	auto* shader = texturedShader();
	mesh->bindVertexAttributes(shader);
	clear();
	draw(mesh, shader);
	for (const Quadrant& q : QUADRANTS) {
		EXPECT_EQ(pixel(q.x, q.y), (Pixel{255, 255, 255, 255}));
	}
	release(meshes);
	shader->unload();
	delete shader;
}

TEST_F(ObjGL, NormalsAndFlippedTextureCoordinatesFollowEachCorner) {
	std::vector<TriMesh*> meshes = load(SQUARE
		+ "vt 0.25 0.1\nvt 1 0\nvn 0 0 1\nvn 0 1 0\n"
		  "f 1/1/1 2/2/1 3//2\n"
		  "f 1/1/1 3/2/2 4\n");
	ASSERT_EQ(meshes.size(), 1u);
	const std::vector<Vertex>& v = meshes[0]->vertices;
	// Corners with another normal or texture coordinate are vertices of their own.
	EXPECT_EQ(meshes[0]->indices, (std::vector<uint32_t>{0, 1, 2, 0, 3, 4}));
	ASSERT_EQ(v.size(), 5u);
	EXPECT_EQ(v[0].u, 0.25f);
	EXPECT_FLOAT_EQ(v[0].v, 0.9f);
	EXPECT_EQ(glm::vec3(v[0].nx, v[0].ny, v[0].nz), glm::vec3(0, 0, 1));
	EXPECT_EQ(glm::vec2(v[1].u, v[1].v), glm::vec2(1, 1));
	EXPECT_EQ(glm::vec2(v[2].u, v[2].v), glm::vec2(0, 0)) << "no texture coordinate named";
	EXPECT_EQ(glm::vec3(v[2].nx, v[2].ny, v[2].nz), glm::vec3(0, 1, 0));
	EXPECT_EQ(glm::vec3(v[3].x, v[3].y, v[3].z), glm::vec3(1, 1, 0));
	EXPECT_EQ(glm::vec3(v[3].nx, v[3].ny, v[3].nz), glm::vec3(0, 1, 0));
	EXPECT_EQ(glm::vec2(v[3].u, v[3].v), glm::vec2(1, 1));
	expectPlainVertex(v[4], -1, 1, 0);
	release(meshes);
}

TEST_F(ObjGL, ShapesComeInFileOrderEachWithItsOwnVertices) {
	// The missing material library is only a warning of the parser; materials are not used.
	std::vector<TriMesh*> meshes = load("mtllib missing.mtl\n"
		"o first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n"
		"o second\nv 5 5 5\nv 6 5 5\nv 5 6 5\nf 4 5 6\n"
		"o third\nf -3 -2 -1\n");
	ASSERT_EQ(meshes.size(), 3u);
	EXPECT_EQ(meshes[0]->name, "first");
	EXPECT_EQ(meshes[1]->name, "second");
	for (TriMesh* mesh : meshes) {
		EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2}));
		ASSERT_EQ(mesh->vertices.size(), 3u);
	}
	expectPlainVertex(meshes[0]->vertices[1], 1, 0, 0);
	expectPlainVertex(meshes[1]->vertices[0], 5, 5, 5);
	expectPlainVertex(meshes[1]->vertices[2], 5, 6, 5);
	// Relative indices count back from the last position read.
	expectPlainVertex(meshes[2]->vertices[0], 5, 5, 5);
	release(meshes);
}

// Unused, but the parser would open it and wait for a writer, or read forever (a hang fails by the
// test's time limit).
TEST_F(ObjGL, AMaterialLibraryThatIsNotAFileIsSkippedWithAWarning) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		const std::string library = dir.file(std::string(notAFile.name) + ".mtl");
		placeNotAFile(notAFile.kind, library);
		LogCapture log;
		std::vector<TriMesh*> meshes = load("mtllib " + library + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
		EXPECT_EQ(log.of(LogLevel::Warning),
			std::vector<std::string>{"Material file \"" + library + "\" not read: it " + notAFile.description + "."});
		ASSERT_EQ(meshes.size(), 1u);
		EXPECT_EQ(meshes[0]->indices, (std::vector<uint32_t>{0, 1, 2}));
		release(meshes);
	}
}

// The parser's own error text ends the process, before any mesh (and any GL call) is made:
// these run without a GL context.
TEST(ObjImportDeath, ParseErrorIsWrittenToStandardErrorAndExitsWithOne) {
	TempDir dir;
	writeFileText(dir.file("bad.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n");
	EXPECT_EXIT(loadMeshFromObj(dir.file("bad.obj"), true), ::testing::ExitedWithCode(1),
		"Failed parse .f' line\\(e\\.g\\. zero value for face index\\. line 4\\.\\)");
}

// The file's error is the one line: nothing is written after it.
TEST(ObjImportDeath, MissingFileIsReportedAndExitsWithOne) {
	TempDir dir;
	LogCapture log;
	EXPECT_EXIT(loadMeshFromObj(dir.file("absent.obj"), true), ::testing::ExitedWithCode(1),
		"^Error: File \"" + asRegex(dir.file("absent.obj")) + "\" could not be opened for reading\\.\n$");
}

// The parser would open each itself and wait for a writer, or read forever (a hang fails by the
// test's time limit).
TEST(ObjImportDeath, WhatIsNotAFileIsAnErrorAndExitsWithOne) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		TempDir dir;
		const std::string path = dir.file("mesh.obj");
		placeNotAFile(notAFile.kind, path);
		EXPECT_EXIT(loadMeshFromObj(path, true), ::testing::ExitedWithCode(1),
			"^Error: File \"" + asRegex(path) + "\" " + notAFile.description + "\\.\n$");
	}
}

class ObjIndexOutOfRange : public ::testing::TestWithParam<const char*> {};

// The parser only warns about these; drawing them would read past the attribute arrays.
TEST_P(ObjIndexOutOfRange, IsRefusedLikeAParseError) {
	TempDir dir;
	writeFileText(dir.file("range.obj"),
		std::string("o broken\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n") + GetParam() + "\n");
	EXPECT_EXIT(loadMeshFromObj(dir.file("range.obj"), true), ::testing::ExitedWithCode(1),
		"shape \"broken\" refers to a vertex, normal or texture coordinate that does not exist");
}

INSTANTIATE_TEST_SUITE_P(Faces, ObjIndexOutOfRange,
	::testing::Values("f 1 2 4", "f 1 2 9 3", "f 1//1 2//2 3//1", "f 1/2 2/1 3/1", "f -5 1 2", "f 1 2 3 4 5"));
