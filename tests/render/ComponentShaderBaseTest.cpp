/*
 * Exercises the component shader, which holds an ordered list of shader components. compileShader
 * builds the stage sources from that list, load links a program and has each component look up its
 * uniform locations, clean uploads through the components as their dirty flags allow, and unload
 * resets that state so a later load relinks the kept sources. Tests that need a GL context use the
 * ComponentShaderGL fixture, whose clean helper makes the shader's program current first; the rest
 * build shaders without GL. Deleting a shader deletes the components in its list, but the geometry
 * test keeps its geometry component on the stack, outside that list.
 */
#include "DrawGLTest.h"
#include "LogCapture.h"
#include "RawQuad.h"
#include "TestComponents.h"

#include "render/ComponentShaderBase.h"
#include "render/ComponentShaderText.h"
#include "render/GeometryComponent.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentText.h"
#include "render/ShaderComponentTexture.h"
#include "render/ShaderComponentTint.h"

#include <string>
#include <vector>

namespace {

// Fixture for the tests that need a GL context; its one helper runs a clean the way a draw would.
class ComponentShaderGL : public DrawGLTest {
protected:

	void cleanWithProgram(ComponentShaderBase* shader) {
		// Components upload uniforms to whatever program is current, so the program is made
		// current before clean; the recorder in UploadsFollowTheDirtyFlags checks that each upload
		// saw programId as current and got a null node.
		glUseProgram(static_cast<GLuint>(shader->programId));
		shader->clean(&stack, &options, nullptr);
	}
};

// Hands the fragment stage the plain names and paints everything blue.
class BlueGeometry : public GeometryComponent {
public:
	// Counts how often the shader forwards clean to its geometry component, one per shader clean.
	int cleans = 0;
	// Reads the vertex outputs under their Geo-suffixed names and re-emits each triangle's three
	// vertices unchanged except for colour, which is forced to opaque blue; the pixel check after
	// drawing a red quad depends on that override.
	std::string geometryShader() override {
		return "#version 150\n"
			   "layout(triangles) in;\n"
			   "layout(triangle_strip, max_vertices = 3) out;\n"
			   "in vec3 fragVertGeo[];\n"
			   "in vec3 fragNormalGeo[];\n"
			   "in vec4 fragColorGeo[];\n"
			   "in vec2 fragUVGeo[];\n"
			   "out vec3 fragVert;\n"
			   "out vec3 fragNormal;\n"
			   "out vec4 fragColor;\n"
			   "out vec2 fragUV;\n"
			   "void main(){\n"
			   "\tfor(int i = 0; i < 3; ++i){\n"
			   "\t\tfragVert = fragVertGeo[i]; fragNormal = fragNormalGeo[i]; fragUV = fragUVGeo[i];\n"
			   "\t\tfragColor = vec4(0, 0, 1, 1);\n"
			   "\t\tgl_Position = gl_in[i].gl_Position; EmitVertex();\n"
			   "\t}\n"
			   "\tEndPrimitive();\n"
			   "}\n";
	}
	// Marker lines that the expected vertex source looks for, after the attribute and output
	// declarations and at the end of main.
	std::string vertexDeclarations() override { return "// geometry declarations\n"; }
	std::string vertexBody() override { return "\t// geometry body\n"; }
	void clean(MatrixStack*, RenderOptions*, NodeRenderable*) override { ++cleans; }
};

} // namespace

TEST_F(ComponentShaderGL, UnloadResetsStateAndReloadRelinksTheKeptTexts) {
	auto* shader = new ComponentShaderBase();
	auto* mvp = new ShaderComponentMVP(shader);
	auto* texture = new ShaderComponentTexture(shader, -1.0f);
	auto* tint = new ShaderComponentTint(shader, 0.0f, 0.0f, 0.0f);
	auto* alpha = new ShaderComponentAlpha(shader, 1.0f);
	shader->components = {mvp, texture, tint, alpha, new MatrixReader(shader)};
	// compileShader only builds the source texts: it sets isCompiled and leaves the shader dirty;
	// linking waits for load.
	shader->compileShader();
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_TRUE(shader->dirty);
	shader->load();
	// Kept to show that unload does not discard the generated sources: the reload must link the
	// same vertex text.
	const std::string vertex = shader->vertexSource;
	ASSERT_GT(shader->programId, 0);
	EXPECT_TRUE(shader->isCompiled);
	for (ShaderComponent* component : shader->components) {
		EXPECT_TRUE(component->loaded);
	}
	EXPECT_NE(mvp->modelMatLocation, -1);
	EXPECT_NE(mvp->viewMatLocation, -1);
	EXPECT_NE(mvp->projectionMatLocation, -1);
	EXPECT_NE(mvp->mvpLocation, -1);
	EXPECT_NE(texture->numTexturesLocation, -1);
	EXPECT_NE(texture->textureSamplerLocation, -1);
	EXPECT_NE(tint->redLocation, -1);
	EXPECT_NE(alpha->alphaLocation, -1);
	// Saved so the checks after unload can confirm that tint and alpha still hold these same
	// values.
	const GLint tintRed = tint->redLocation;
	const GLint alphaLocation = alpha->alphaLocation;

	// One clean, then a bound-texture count of 3 and all dirty flags cleared by hand, so the
	// checks after unload can only pass if unload itself resets them.
	cleanWithProgram(shader);
	texture->numTexturesBound = 3;
	for (ShaderComponent* component : shader->components) {
		component->dirty = false;
	}
	shader->dirty = false;

	shader->unload();
	EXPECT_FALSE(shader->loaded);
	EXPECT_EQ(shader->programId, 0);
	EXPECT_FALSE(shader->isCompiled);
	EXPECT_TRUE(shader->dirty);
	for (ShaderComponent* component : shader->components) {
		EXPECT_FALSE(component->loaded);
		EXPECT_TRUE(component->dirty);
	}
	EXPECT_EQ(mvp->modelMatLocation, -1);
	EXPECT_EQ(mvp->viewMatLocation, -1);
	EXPECT_EQ(mvp->projectionMatLocation, -1);
	EXPECT_EQ(mvp->mvpLocation, -1);
	EXPECT_EQ(texture->numTexturesLocation, -1);
	EXPECT_EQ(texture->textureSamplerLocation, -1);
	// numTexturesBound must go from 3 back to 0, or the next draw would start from a stale count.
	EXPECT_EQ(texture->numTexturesBound, 0);
	// Tint and alpha keep theirs until the next load looks them up again.
	EXPECT_EQ(tint->redLocation, tintRed);
	EXPECT_EQ(alpha->alphaLocation, alphaLocation);

	// The reload relinks from the kept text without another compileShader, and the components find
	// their locations again.
	shader->load();
	EXPECT_TRUE(shader->loaded);
	EXPECT_GT(shader->programId, 0);
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_EQ(shader->vertexSource, vertex);
	EXPECT_NE(mvp->mvpLocation, -1);
	EXPECT_NE(texture->numTexturesLocation, -1);
	cleanWithProgram(shader);
	shader->unload();
	delete shader;
}

// The text shader comes back from its constructor already loaded, so its text component already
// holds locations; unload must clear them and the bound-texture count, as it does for the texture
// component.
TEST_F(ComponentShaderGL, TextShaderUnloadResetsItsTextureState) {
	auto* shader = new ComponentShaderText();
	ShaderComponentText* text = shader->textComponent;
	EXPECT_NE(text->textColorLocation, -1);
	EXPECT_NE(text->numTexturesLocation, -1);
	text->numTexturesBound = 1;
	shader->unload();
	EXPECT_EQ(text->textColorLocation, -1);
	EXPECT_EQ(text->numTexturesLocation, -1);
	EXPECT_EQ(text->textureSamplerLocation, -1);
	EXPECT_EQ(text->numTexturesBound, 0);
	delete shader;
}

// Constructing a ComponentShaderText must compile and load it with no error logged and fix its
// component order as text, MVP, depth offset, each pointing back at the shader; the default text
// colour is opaque black.
TEST_F(ComponentShaderGL, TextShaderIsLoadedWithTextMvpDepthOffset) {
	LogCapture log;
	auto* shader = new ComponentShaderText();
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	EXPECT_TRUE(shader->loaded);
	EXPECT_GT(shader->programId, 0);
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_TRUE(shader->autoRelease);
	ASSERT_EQ(shader->components.size(), 3u);
	EXPECT_EQ(shader->components[0], shader->textComponent);
	EXPECT_NE(dynamic_cast<ShaderComponentText*>(shader->components[0]), nullptr);
	EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(shader->components[1]), nullptr);
	EXPECT_NE(dynamic_cast<ShaderComponentDepthOffset*>(shader->components[2]), nullptr);
	for (ShaderComponent* component : shader->components) {
		EXPECT_EQ(component->shader, shader);
	}
	const auto& colour = shader->textComponent->textColor;
	EXPECT_EQ(colour.r, 0.0f);
	EXPECT_EQ(colour.g, 0.0f);
	EXPECT_EQ(colour.b, 0.0f);
	EXPECT_EQ(colour.a, 1.0f);
	shader->unload();
	delete shader;
}

// Each component writes its id into destroyed as it is destroyed, so the order 3, 2, 1 shows that
// the shader deletes its components from the back of its list.
TEST(ComponentShaderBase, DeletingTheShaderDeletesItsComponentsLastFirst) {
	std::vector<int> destroyed;
	auto* shader = new ComponentShaderBase();
	for (int id = 1; id <= 3; ++id) {
		auto* component = new RecordingComponent(shader);
		component->id = id;
		component->destructionLog = &destroyed;
		shader->components.push_back(component);
	}
	delete shader;
	EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1}));
}

// The drawables' shader: MVP, the caller's components before the texture, the texture, the
// caller's after it; generated but not loaded, named, with its builder's one reference.
TEST(ComponentShaderBase, TexturedShaderPutsTheCallersComponentsAroundTheTexture) {
	// recorder(id) gives a callback that appends a RecordingComponent with that id;
	// makeTexturedShader runs the first callback before adding the texture and the second after
	// it, which gives MVP, 1, texture, 2.
	auto recorder = [](int id) {
		return [id](ComponentShaderBase* shader) {
			auto* component = new RecordingComponent(shader);
			component->id = id;
			shader->components.push_back(component);
		};
	};
	// 0.25 is the alpha discard threshold; it must appear in the fragment source as a discard test
	// against 0.25.
	ComponentShaderBase* shader = makeTexturedShader("built", 0.25f, recorder(1), recorder(2));
	ASSERT_EQ(shader->components.size(), 4u);
	EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(shader->components[0]), nullptr);
	auto* before = dynamic_cast<RecordingComponent*>(shader->components[1]);
	auto* texture = dynamic_cast<ShaderComponentTexture*>(shader->components[2]);
	auto* after = dynamic_cast<RecordingComponent*>(shader->components[3]);
	ASSERT_NE(before, nullptr);
	ASSERT_NE(texture, nullptr);
	ASSERT_NE(after, nullptr);
	EXPECT_EQ(before->id, 1);
	EXPECT_EQ(texture->alphaDiscardThreshold, 0.25f);
	EXPECT_EQ(after->id, 2);
	EXPECT_EQ(shader->name, "built");
	// A count of 1 is the builder's own reference, which release then drops.
	EXPECT_EQ(shader->referenceCount, 1);
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_NE(shader->fragmentSource.find("if(modFrag.a <= 0.25){discard;}"), std::string::npos);
	EXPECT_FALSE(shader->loaded);
	NodeResource::release(shader);

	// With no callbacks and no threshold, the list is just MVP and texture, and the default
	// threshold is negative, which generates no discard line at all.
	ComponentShaderBase* plain = makeTexturedShader("plain");
	ASSERT_EQ(plain->components.size(), 2u);
	auto* plainTexture = dynamic_cast<ShaderComponentTexture*>(plain->components[1]);
	ASSERT_NE(plainTexture, nullptr);
	EXPECT_LT(plainTexture->alphaDiscardThreshold, 0.0f);
	EXPECT_EQ(plain->fragmentSource.find("discard"), std::string::npos);
	NodeResource::release(plain);
}

// makeDirty on a component also marks the shader it was built with; a component built with a null
// shader still marks itself.
TEST(ComponentShaderBase, ComponentMakeDirtyMarksItsShaderToo) {
	ComponentShaderBase shader;
	auto* component = new RecordingComponent(&shader);
	shader.components.push_back(component);
	shader.dirty = false;
	component->dirty = false;
	component->makeDirty();
	EXPECT_TRUE(component->dirty);
	EXPECT_TRUE(shader.dirty);

	RecordingComponent loose(nullptr);
	loose.dirty = false;
	loose.makeDirty();
	EXPECT_TRUE(loose.dirty);
}

// A freshly built shader has its lights marked for upload, no geometry stage, no components and
// autoRelease on; nothing is compiled until compileShader runs.
TEST(ComponentShaderBase, StartsWithLightsDirtyAndNoComponents) {
	ComponentShaderBase shader;
	EXPECT_TRUE(shader.lightsDirty);
	EXPECT_EQ(shader.geometryComponent, nullptr);
	EXPECT_TRUE(shader.components.empty());
	EXPECT_TRUE(shader.autoRelease);
	EXPECT_FALSE(shader.isCompiled);
}

// One parameter row: the name used in test names and failure output, whether a texture component
// follows the recorder, and the expected counts.
struct CleanCase {
	const char* name;
	bool withTexture;
	// The recorder's upload count after each of three cleans.
	std::vector<size_t> uploadsAfterEachClean;
};

// Lets gtest print a parameter by its name instead of as raw bytes.
void PrintTo(const CleanCase& c, std::ostream* os) {
	*os << c.name;
}

class ComponentShaderClean : public ComponentShaderGL, public ::testing::WithParamInterface<CleanCase> {};

// The first clean uploads through the dirty shader and through the dirty component; afterwards
// only a texture component (which marks the shader dirty on every draw) makes everyone upload again.
TEST_P(ComponentShaderClean, UploadsFollowTheDirtyFlags) {
	const CleanCase& c = GetParam();
	auto* shader = new ComponentShaderBase();
	auto* recorder = new RecordingComponent(shader);
	shader->components.push_back(recorder);
	if (c.withTexture) {
		shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
	}
	shader->compileShader();
	shader->load();
	std::vector<size_t> counts;
	// Worked counts: with the recorder alone, the first clean gives 2 uploads and later cleans add
	// none, so {2, 2, 2}; with a texture, each clean marks the shader dirty again, so each later
	// clean adds one, giving {2, 3, 4}.
	for (int i = 0; i < 3; ++i) {
		cleanWithProgram(shader);
		counts.push_back(recorder->uploads.size());
	}
	EXPECT_EQ(counts, c.uploadsAfterEachClean);
	// Every recorded upload must have run with this shader's program current and with the null
	// node that cleanWithProgram passes.
	for (const auto& upload : recorder->uploads) {
		EXPECT_EQ(upload.node, nullptr);
		EXPECT_EQ(upload.currentProgram, shader->programId);
	}
	shader->unload();
	delete shader;
}

// The name generator turns the rows into test names ending in RecorderAlone and
// RecorderAndTexture.
INSTANTIATE_TEST_SUITE_P(Lists, ComponentShaderClean,
	::testing::Values(CleanCase{"RecorderAlone", false, {2, 2, 2}}, CleanCase{"RecorderAndTexture", true, {2, 3, 4}}),
	[](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

// The text component makes each clean run through all components, as the texture does above: two
// more cleans must add exactly two recorder uploads. The count after the first clean serves only
// as a baseline.
TEST_F(ComponentShaderGL, TextComponentRunsTheWholeShaderOnEveryClean) {
	auto* shader = new ComponentShaderText();
	auto* recorder = new RecordingComponent(shader);
	shader->components.push_back(recorder);
	cleanWithProgram(shader);
	const size_t afterFirst = recorder->uploads.size();
	cleanWithProgram(shader);
	cleanWithProgram(shader);
	EXPECT_EQ(recorder->uploads.size(), afterFirst + 2);
	shader->unload();
	delete shader;
}

// With a geometry component set, compileShader adds a geometry stage built from that component's
// text. It also renames the vertex outputs with a Geo suffix for that stage to read and splices
// the component's declarations and body into the vertex source.
TEST_F(ComponentShaderGL, GeometryComponentAddsItsStageAndHooks) {
	BlueGeometry geometry;
	auto* shader = new ComponentShaderBase();
	shader->geometryComponent = &geometry;
	shader->components.push_back(new ShaderComponentMVP(shader));
	shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
	shader->compileShader();

	EXPECT_TRUE(shader->hasGeometryShader);
	EXPECT_TRUE(shader->isCompiled);
	EXPECT_EQ(shader->geometrySource, geometry.geometryShader());
	// Expected order: version, attributes, the Geo outputs, the geometry declarations, each
	// component's declarations in list order (MVP's define and uniforms, then the texture's
	// define), then main with the copies, the MVP transform and the geometry body last.
	EXPECT_EQ(shader->vertexSource,
		"#version 150\n"
		"in vec3 aVertexPosition;\n"
		"in vec3 aVertexNormals;\n"
		"in vec4 aVertexColor;\n"
		"in vec2 aVertexUVs;\n"
		"out vec3 fragVertGeo;\n"
		"out vec3 fragNormalGeo;\n"
		"out vec4 fragColorGeo;\n"
		"out vec2 fragUVGeo;\n"
		"// geometry declarations\n"
		"#define SHADER_COMPONENT_MVP\n"
		"uniform mat4 modelMat;\n"
		"uniform mat4 viewMat;\n"
		"uniform mat4 projectionMat;\n"
		"uniform mat4 MVP;\n"
		"#define SHADER_COMPONENT_TEXTURE\n"
		"void main(){\n"
		"\tfragVertGeo= aVertexPosition;\n"
		"\tfragNormalGeo = aVertexNormals;\n"
		"\tfragColorGeo= aVertexColor;\n"
		"\tfragUVGeo = aVertexUVs;\n"
		"\tgl_Position = MVP * vec4(aVertexPosition, 1.0);\n"
		"\t// geometry body\n"
		"}");
	// The fragment stage never sees the suffix.
	EXPECT_EQ(shader->fragmentSource.find("Geo"), std::string::npos);

	LogCapture log;
	shader->load();
	// The streamed front() is evaluated only when the expectation fails, that is, when at least
	// one error exists.
	EXPECT_TRUE(log.of(LogLevel::Error).empty()) << log.of(LogLevel::Error).front();
	ASSERT_GT(shader->programId, 0);

	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	// A full-window quad with red vertex colour: the centre pixel can only read blue if the
	// geometry stage ran and replaced the colour.
	RawQuad quad(*shader, -1, -1, 1, 1, {1, 0, 0, 1});
	cleanWithProgram(shader);
	// One forwarded clean per shader clean: 1 here, 2 after the second clean.
	EXPECT_EQ(geometry.cleans, 1);
	quad.draw();
	EXPECT_EQ(pixel(WIDTH / 2, HEIGHT / 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));
	cleanWithProgram(shader);
	EXPECT_EQ(geometry.cleans, 2);

	shader->unload();
	delete shader;
}
