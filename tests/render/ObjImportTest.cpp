// OBJ import: one triangle mesh per shape with the shape's own vertices, flipped texture rows,
// and an error (no mesh) for files that cannot be used.

#include "LogCapture.h"
#include "MeshSupport.h"
#include "NotAFile.h"
#include "TempDir.h"

#include "render/MeshLoader.h"
#include "render/TriMesh.h"

#include <optional>
#include <string>
#include <vector>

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

// A file that cannot be used is an error like any other: it raises while errors do (the program
// then ends through its teardown), and otherwise gives no mesh at all, not part of one. No mesh
// (and no GL call) is made first: these run without a GL context.
TEST(ObjImportError, AFileThatCannotBeUsedIsAnErrorAndGivesNoMesh) {
	struct Case {
		std::string name;
		// The file's text; none: no file at all.
		std::optional<std::string> text;
		// The error; "{}" stands for the file's path.
		std::string error;
	};
	std::vector<Case> cases = {
		{"ZeroFaceIndex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n",
			"Failed parse `f' line(e.g. zero value for face index. line 4.)"},
		{"Missing", std::nullopt, "File \"{}\" could not be opened for reading."},
	};
	// The parser only warns about these; drawing them would read past the attribute arrays.
	for (const char* face : {"f 1 2 4", "f 1 2 9 3", "f 1//1 2//2 3//1", "f 1/2 2/1 3/1", "f -5 1 2", "f 1 2 3 4 5"}) {
		cases.push_back({face, std::string("o broken\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n") + face + "\n",
			"OBJ file \"{}\": a face of shape \"broken\" refers to a vertex, normal or texture coordinate that does not exist"});
	}
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		TempDir dir;
		const std::string path = dir.file("mesh.obj");
		if (c.text) {
			writeFileText(path, *c.text);
		}
		std::string error = c.error;
		if (error.find("{}") != std::string::npos) {
			error.replace(error.find("{}"), 2, path);
		}

		throwOnError = true;
		try {
			std::vector<TriMesh*> meshes = loadMeshFromObj(path, true);
			ADD_FAILURE() << "no exception; meshes: " << meshes.size();
		} catch (const FernException& e) {
			EXPECT_EQ(std::string(e.what()), error);
		}
		throwOnError = false;

		LogCapture log;
		EXPECT_TRUE(loadMeshFromObj(path, true).empty());
		EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{error});
	}
}

// The parser would open each itself and wait for a writer, or read forever (a hang fails by the
// test's time limit).
TEST(ObjImportError, WhatIsNotAFileIsAnErrorAndGivesNoMesh) {
	for (const NotAFile& notAFile : notAFiles()) {
		SCOPED_TRACE(notAFile.name);
		TempDir dir;
		const std::string path = dir.file("mesh.obj");
		placeNotAFile(notAFile.kind, path);
		LogCapture log;
		std::vector<TriMesh*> meshes{nullptr};
		EXPECT_TRUE(returnsPromptly([&] { meshes = loadMeshFromObj(path, true); }, path));
		EXPECT_TRUE(meshes.empty());
		EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"File \"" + path + "\" " + notAFile.description + "."});
	}
}
