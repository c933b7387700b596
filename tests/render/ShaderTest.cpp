/*
 * Checks how Shader gets its stage sources from files or strings, compiles and links them into a
 * GL program, logs compile and link failures, and frees the program on unload or delete. Two
 * helpers compile or link the same sources straight through GL to get the driver's own log, so
 * each expected message matches whatever that driver writes. drawRedQuad shows whether a program
 * really runs: the quad stays red, or turns green when the geometry stage is linked in. The tests
 * without a GL context cover the dirty flag, setSources and the static allShaders list.
 */
#include "GLTest.h"
#include "LogCapture.h"
#include "RawQuad.h"
#include "TempDir.h"

#include "core/Log.h"
#include "render/Shader.h"

#include <string>
#include <vector>

namespace {

// A vertex stage that passes position and colour straight through.
const std::string PASS_VERTEX =
	"#version 150\n"
	"in vec3 aVertexPosition;\n"
	"in vec4 aVertexColor;\n"
	"out vec4 vertexColor;\n"
	"void main(){ vertexColor = aVertexColor; gl_Position = vec4(aVertexPosition, 1.0); }\n";
// A fragment stage that writes the interpolated vertex colour.
const std::string PASS_FRAGMENT =
	"#version 150\n"
	"in vec4 vertexColor;\n"
	"out vec4 outColor;\n"
	"void main(){ outColor = vertexColor; }\n";
// Replaces the vertex colour by green, so a pixel shows whether this stage is in the program.
const std::string GREEN_GEOMETRY =
	"#version 150\n"
	"layout(triangles) in;\n"
	"layout(triangle_strip, max_vertices = 3) out;\n"
	"in vec4 vertexColor[];\n"
	"out vec4 geometryColor;\n"
	"void main(){\n"
	"\tfor(int i = 0; i < 3; ++i){ geometryColor = vec4(0, 1, 0, 1); gl_Position = gl_in[i].gl_Position; EmitVertex(); }\n"
	"\tEndPrimitive();\n"
	"}\n";
// Reading numLights keeps that uniform in the program. GL starts uniforms at zero, so adding it
// leaves the colour unchanged.
const std::string GEOMETRY_FRAGMENT =
	"#version 150\n"
	"in vec4 geometryColor;\n"
	"uniform int numLights;\n"
	"out vec4 outColor;\n"
	"void main(){ outColor = geometryColor + vec4(float(numLights)); }\n";
// This stage fails to compile whichever stage it is given as.
const std::string BROKEN_STAGE = "#version 150\nvoid main(){ this is not glsl }\n";

// Compiles the text alone to get the driver's log for it, which is the text that Shader must
// repeat.
std::string compileLogOf(GLenum type, const std::string& text) {
	GLuint stage = glCreateShader(type);
	const char* source = text.c_str();
	GLint length = static_cast<GLint>(text.size());
	glShaderSource(stage, 1, &source, &length);
	glCompileShader(stage);
	GLint size = 0;
	glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &size);
	// The buffer is at least one byte, because the driver may report a log length of 0.
	std::string log(static_cast<size_t>(size > 0 ? size : 1), '\0');
	GLsizei written = 0;
	glGetShaderInfoLog(stage, size, &written, log.data());
	glDeleteShader(stage);
	// Resizing to the written count drops the terminating null that the driver counts in the log
	// length.
	log.resize(static_cast<size_t>(written));
	return log;
}

// Links the two stages in a throwaway program and returns its log, deleting the stages and the
// program afterwards.
std::string linkLogOf(const std::string& vertex, const std::string& fragment) {
	GLuint program = glCreateProgram();
	std::vector<GLuint> stages;
	for (auto [type, text] : {std::pair<GLenum, const std::string*>{GL_VERTEX_SHADER, &vertex},
		     std::pair<GLenum, const std::string*>{GL_FRAGMENT_SHADER, &fragment}}) {
		GLuint stage = glCreateShader(type);
		const char* source = text->c_str();
		// A null length array means each source is read up to its terminating null.
		glShaderSource(stage, 1, &source, nullptr);
		glCompileShader(stage);
		glAttachShader(program, stage);
		stages.push_back(stage);
	}
	glLinkProgram(program);
	GLint size = 0;
	glGetProgramiv(program, GL_INFO_LOG_LENGTH, &size);
	std::string log(static_cast<size_t>(size > 0 ? size : 1), '\0');
	GLsizei written = 0;
	glGetProgramInfoLog(program, size, &written, log.data());
	log.resize(static_cast<size_t>(written));
	for (GLuint stage : stages) {
		glDeleteShader(stage);
	}
	glDeleteProgram(program);
	return log;
}

class ShaderGL : public GLTest {
protected:
	// Draws a red full-window quad through the shader and returns the centre pixel.
	std::array<uint8_t, 4> drawRedQuad(const Shader& shader) {
		// The clear is black and opaque, so a pixel shows only what the quad wrote.
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		RawQuad quad(shader, -1, -1, 1, 1, {1, 0, 0, 1});
		// A negative or zero programId would show up as a wrong pixel instead of a crash in the
		// test body.
		glUseProgram(static_cast<GLuint>(shader.programId));
		quad.draw();
		// The program is unbound because a program that is still current is only flagged when
		// deleted, and glIsProgram would keep reporting it.
		glUseProgram(0);
		return pixel(WIDTH / 2, HEIGHT / 2);
	}
};

// It counts configureUniforms calls without touching GL, so the dirty-flag rules can be checked
// without a context.
class CountingShader : public Shader {
public:
	int uploads = 0;
	void configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) override { ++uploads; }
};

using Pixel = std::array<uint8_t, 4>;

} // namespace

TEST_F(ShaderGL, FileShaderWithoutGeometryReadsTwoFilesAndLinksTwoStages) {
	TempDir dir;
	const std::string base = dir.file("plain");
	writeFileText(base + ".vert", PASS_VERTEX);
	writeFileText(base + ".frag", PASS_FRAGMENT);
	// Present but must not be read: it would not even compile.
	writeFileText(base + ".geom", BROKEN_STAGE);

	// The capture starts before construction, since the constructor is what reads the files and
	// logs each read.
	LogCapture log;
	Shader shader(base, false, false);
	EXPECT_FALSE(shader.autoRelease);
	EXPECT_EQ(shader.vertexFile, base + ".vert");
	EXPECT_EQ(shader.fragmentFile, base + ".frag");
	EXPECT_EQ(shader.geometryFile, "");
	EXPECT_EQ(shader.vertexSource, PASS_VERTEX);
	EXPECT_EQ(shader.fragmentSource, PASS_FRAGMENT);
	EXPECT_EQ(shader.geometrySource, "");
	EXPECT_FALSE(shader.hasGeometryShader);
	EXPECT_TRUE(shader.dirty);
	EXPECT_FALSE(shader.isCompiled);
	EXPECT_EQ(shader.programId, -1);
	// Each file is logged as opened and then read, vertex before fragment, with no line for the
	// geometry file.
	EXPECT_EQ(log.of(LogLevel::Info),
		(std::vector<std::string>{"File \"" + base + ".vert\" opened for reading.", "File \"" + base + ".vert\" read.",
			"File \"" + base + ".frag\" opened for reading.", "File \"" + base + ".frag\" read."}));

	shader.load();
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	EXPECT_TRUE(shader.loaded);
	EXPECT_GT(shader.programId, 0);
	EXPECT_NE(shader.positionLocation, -1);
	EXPECT_NE(shader.colorLocation, -1);
	// The sources declare no normals, uvs or lights, so these locations stay -1.
	EXPECT_EQ(shader.normalsLocation, -1);
	EXPECT_EQ(shader.uvsLocation, -1);
	EXPECT_EQ(shader.numLightsLocation, -1);
	EXPECT_EQ(drawRedQuad(shader), (Pixel{255, 0, 0, 255}));
	shader.unload();
}

TEST_F(ShaderGL, FileShaderWithGeometryReadsThreeFilesAndLinksThreeStages) {
	TempDir dir;
	const std::string base = dir.file("geo");
	writeFileText(base + ".vert", PASS_VERTEX);
	writeFileText(base + ".frag", GEOMETRY_FRAGMENT);
	writeFileText(base + ".geom", GREEN_GEOMETRY);

	LogCapture log;
	// With geometry requested, the .geom file is read as a third stage.
	Shader shader(base, true, true);
	EXPECT_EQ(shader.geometryFile, base + ".geom");
	EXPECT_EQ(shader.geometrySource, GREEN_GEOMETRY);
	EXPECT_TRUE(shader.hasGeometryShader);
	EXPECT_TRUE(log.has(LogLevel::Info, "File \"" + base + ".geom\" read."));

	shader.load();
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	EXPECT_GT(shader.programId, 0);
	// Found only because GEOMETRY_FRAGMENT reads numLights.
	EXPECT_NE(shader.numLightsLocation, -1);
	// Red vertices come out green: the geometry stage ran.
	EXPECT_EQ(drawRedQuad(shader), (Pixel{0, 255, 0, 255}));
	shader.unload();
}

struct CompileFailureCase {
	const char* name;
	GLenum brokenStage;
};

void PrintTo(const CompileFailureCase& c, std::ostream* os) {
	*os << c.name;
}

class ShaderCompileFailure : public ShaderGL, public ::testing::WithParamInterface<CompileFailureCase> {};

TEST_P(ShaderCompileFailure, ReportsTheStageTextAndLogAndRaisesNoGLError) {
	const GLenum broken = GetParam().brokenStage;
	Shader shader;
	// A broken geometry case keeps a fragment stage that reads geometryColor, which only the
	// geometry stage writes.
	if (broken == GL_GEOMETRY_SHADER) {
		shader.setSources(PASS_VERTEX, GEOMETRY_FRAGMENT, BROKEN_STAGE);
	} else {
		shader.setSources(broken == GL_VERTEX_SHADER ? BROKEN_STAGE : PASS_VERTEX,
			broken == GL_FRAGMENT_SHADER ? BROKEN_STAGE : PASS_FRAGMENT);
	}
	// The message is a header, the failing source, then the driver's log after a blank line and a
	// tab.
	const std::string expected =
		"Shader could not be compiled.\n\n" + BROKEN_STAGE + "\n\n\t" + compileLogOf(broken, BROKEN_STAGE);

	LogCapture log;
	shader.load();
	// A failed stage is left out of the program, never attached as a bogus name.
	expectNoGLError("after a failed compile");
	ASSERT_FALSE(log.of(LogLevel::Error).empty());
	EXPECT_EQ(log.of(LogLevel::Error).front(), expected);
	// The same message must appear exactly once, not once per stage or per attempt.
	EXPECT_EQ(log.count(LogLevel::Error, expected), 1);
	// A failed compile still leaves the shader marked loaded.
	EXPECT_TRUE(shader.loaded);
	shader.unload();
}

INSTANTIATE_TEST_SUITE_P(EachStage, ShaderCompileFailure,
	::testing::Values(CompileFailureCase{"Vertex", GL_VERTEX_SHADER}, CompileFailureCase{"Fragment", GL_FRAGMENT_SHADER},
		CompileFailureCase{"Geometry", GL_GEOMETRY_SHADER}),
	[](const ::testing::TestParamInfo<CompileFailureCase>& info) { return std::string(info.param.name); });

namespace {
// missing() is declared but never defined, so the stage compiles and only the link fails.
const std::string UNRESOLVED_FRAGMENT =
	"#version 150\n"
	"out vec4 outColor;\n"
	"float missing();\n"
	"void main(){ outColor = vec4(missing()); }\n";
}

TEST_F(ShaderGL, LinkFailureReportsTheLogAndLeavesNoProgramName) {
	// The link log follows the header with no separator.
	const std::string expected = "Shader could not be loaded" + linkLogOf(PASS_VERTEX, UNRESOLVED_FRAGMENT);
	// Without a link log the expected message would be only the header, and the check would prove
	// nothing.
	ASSERT_NE(expected, "Shader could not be loaded") << "the driver gave no link log";
	Shader shader;
	shader.setSources(PASS_VERTEX, UNRESOLVED_FRAGMENT);

	LogCapture log;
	shader.load();
	expectNoGLError("after a failed link");
	EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{expected});
	// Still counts as loaded, but keeps no deleted name that a later program could reuse.
	EXPECT_TRUE(shader.loaded);
	// The failed program's name is not kept; programId is 0 and every location is -1.
	EXPECT_EQ(shader.programId, 0);
	EXPECT_EQ(shader.positionLocation, -1);
	EXPECT_EQ(shader.colorLocation, -1);
	EXPECT_EQ(shader.normalsLocation, -1);
	EXPECT_EQ(shader.uvsLocation, -1);
	EXPECT_EQ(shader.numLightsLocation, -1);

	shader.unload();
	// Unloading with programId 0 logs a second error but still clears loaded.
	EXPECT_EQ(log.of(LogLevel::Error), (std::vector<std::string>{expected, "not actually a shader?"}));
	EXPECT_FALSE(shader.loaded);
}

TEST_F(ShaderGL, LinkFailureThrowsWhenErrorsAreFatal) {
	Shader shader;
	shader.setSources(PASS_VERTEX, UNRESOLVED_FRAGMENT);
	// With errors fatal, load throws instead of logging. The flag is reset at once, so the later
	// checks and other tests run with logging again.
	throwOnError = true;
	EXPECT_THROW(shader.load(), FernException);
	throwOnError = false;
	// Unlike the logging path, a thrown link failure leaves the shader not loaded.
	EXPECT_FALSE(shader.loaded);
	EXPECT_EQ(shader.programId, 0);
}

TEST_F(ShaderGL, UnloadDeletesTheProgramAndReloadBuildsItAgain) {
	Shader shader;
	shader.setSources(PASS_VERTEX, PASS_FRAGMENT);
	shader.load();
	const GLint first = shader.programId;
	ASSERT_GT(first, 0);
	// A second load of a loaded shader keeps the same program instead of building a new one.
	shader.load();
	EXPECT_EQ(shader.programId, first);

	// The flags are forced to the opposite values, so the checks below show that unload resets
	// them.
	shader.isCompiled = true;
	shader.dirty = false;
	shader.unload();
	EXPECT_FALSE(shader.loaded);
	EXPECT_EQ(shader.programId, 0);
	EXPECT_EQ(glIsProgram(static_cast<GLuint>(first)), GL_FALSE);
	EXPECT_EQ(shader.positionLocation, -1);
	EXPECT_EQ(shader.colorLocation, -1);
	EXPECT_EQ(shader.normalsLocation, -1);
	EXPECT_EQ(shader.uvsLocation, -1);
	EXPECT_EQ(shader.numLightsLocation, -1);
	EXPECT_TRUE(shader.dirty);
	EXPECT_FALSE(shader.isCompiled);
	// unload keeps the sources, which is what lets the next load rebuild the program.
	EXPECT_EQ(shader.vertexSource, PASS_VERTEX);

	shader.load();
	EXPECT_GT(shader.programId, 0);
	EXPECT_NE(shader.positionLocation, -1);
	EXPECT_EQ(drawRedQuad(shader), (Pixel{255, 0, 0, 255}));
	shader.unload();
}

TEST_F(ShaderGL, UnloadOfAnUnloadedShaderDoesNothing) {
	LogCapture log;
	Shader shader;
	shader.setSources(PASS_VERTEX, PASS_FRAGMENT);
	shader.unload();
	EXPECT_FALSE(shader.loaded);
	// programId keeps its never-loaded -1, and no message is logged.
	EXPECT_EQ(shader.programId, -1);
	EXPECT_TRUE(log.messages.empty());
}

TEST_F(ShaderGL, DeletingALoadedShaderDeletesItsProgram) {
	auto* shader = new Shader();
	shader->setSources(PASS_VERTEX, PASS_FRAGMENT);
	shader->load();
	const GLuint program = static_cast<GLuint>(shader->programId);
	ASSERT_EQ(glIsProgram(program), GL_TRUE);
	delete shader;
	// Deleting the Shader deletes its program; there was no separate unload call.
	EXPECT_EQ(glIsProgram(program), GL_FALSE);
}

TEST(Shader, CleanUploadsOnlyWhenDirty) {
	CountingShader shader;
	// A default-constructed Shader starts clean, so clean uploads nothing until something marks it
	// dirty.
	EXPECT_FALSE(shader.dirty);
	shader.clean(nullptr, nullptr, nullptr);
	EXPECT_EQ(shader.uploads, 0);

	// makeDirty leads to exactly one upload, and clean clears the flag so a repeat does nothing.
	shader.makeDirty();
	shader.clean(nullptr, nullptr, nullptr);
	EXPECT_EQ(shader.uploads, 1);
	EXPECT_FALSE(shader.dirty);
	shader.clean(nullptr, nullptr, nullptr);
	EXPECT_EQ(shader.uploads, 1);

	// setSources marks the shader dirty as well, giving a second upload.
	shader.setSources("v", "f");
	EXPECT_TRUE(shader.dirty);
	shader.clean(nullptr, nullptr, nullptr);
	EXPECT_EQ(shader.uploads, 2);
}

TEST(Shader, SetSourcesChoosesTheStagesAndClearsCompiled) {
	Shader shader;
	// Default construction turns autoRelease on; the file constructor with false, false leaves it
	// off.
	EXPECT_TRUE(shader.autoRelease);
	shader.isCompiled = true;
	// Three sources turn the geometry stage on and two turn it off. Setting sources also clears
	// isCompiled.
	shader.setSources("v", "f", "g");
	EXPECT_TRUE(shader.hasGeometryShader);
	EXPECT_FALSE(shader.isCompiled);
	EXPECT_EQ(shader.geometrySource, "g");
	shader.setSources("v2", "f2");
	EXPECT_FALSE(shader.hasGeometryShader);
	EXPECT_EQ(shader.vertexSource, "v2");
	EXPECT_EQ(shader.fragmentSource, "f2");
}

TEST(Shader, AllShadersKeepsConstructionOrderWhenOneGoes) {
	// The list must start empty, so any Shader left alive by an earlier test in the same process
	// fails here.
	ASSERT_TRUE(Shader::allShaders.empty());
	auto* first = new Shader();
	auto* second = new Shader();
	auto* third = new Shader();
	EXPECT_EQ(Shader::allShaders, (std::vector<Shader*>{first, second, third}));
	// Removing the middle shader keeps the other two in construction order.
	delete second;
	EXPECT_EQ(Shader::allShaders, (std::vector<Shader*>{first, third}));
	delete first;
	delete third;
	EXPECT_TRUE(Shader::allShaders.empty());
}
