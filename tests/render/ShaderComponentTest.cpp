// What the basic components upload, read back from the program, and what a person sees when a
// quad is drawn through the generated programs.

#include "Compare.h"
#include "DrawGLTest.h"
#include "LogCapture.h"
#include "RawQuad.h"
#include "TestComponents.h"

#include "core/Step.h"
#include "render/ComponentShaderBase.h"
#include "render/ComponentShaderText.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentText.h"
#include "render/ShaderComponentTexture.h"
#include "render/ShaderComponentTint.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ComponentGL : public DrawGLTest {
protected:
	std::vector<GLuint> textures;

	void tearDownGL() override {
		if (!textures.empty()) {
			glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
		}
		DrawGLTest::tearDownGL();
	}

	static ComponentShaderBase* build(ComponentShaderBase* shader) {
		shader->compileShader();
		shader->load();
		return shader;
	}

	void use(Shader* shader) { glUseProgram(static_cast<GLuint>(shader->programId)); }

	glm::mat4 uniformMatrix(Shader* shader, GLint location) {
		glm::mat4 value(0.0f);
		glGetUniformfv(static_cast<GLuint>(shader->programId), location, glm::value_ptr(value));
		return value;
	}

	// A 1x1 texture of the given texel, sampled without mipmaps.
	GLuint texel(GLenum format, std::vector<uint8_t> bytes) {
		GLuint id = 0;
		glGenTextures(1, &id);
		glBindTexture(GL_TEXTURE_2D, id);
		// Unpack alignment is set to 1 to match tightly packed bytes; this GL state stays set for
		// every later upload in the test.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		// The internal format is the same as the upload format, so a GL_RED texel gives a
		// one-channel texture and a GL_RGBA texel a four-channel one.
		glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 1, 1, 0, format, GL_UNSIGNED_BYTE, bytes.data());
		// The default minifying filter uses mipmaps, and a texture without them would be
		// incomplete, so both filters are set to nearest.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		// Recording the name here is what lets tearDownGL delete every texture a test made.
		textures.push_back(id);
		return id;
	}

	// Clears, draws a full-window quad of one vertex colour through the shader (after its clean)
	// and returns the centre pixel.
	Pixel drawQuad(ComponentShaderBase* shader, std::array<float, 4> colour, bool blend) {
		clear();
		// Blending mixes by source alpha. With white at alpha 0.5 over the blue clear, red is
		// 0.5*1 + 0.5*0 = 128 and blue is 0.5 + 0.5 = 255. Alpha goes through the same function:
		// 0.5*0.5 + 0.5*1 = 0.75, which reads as 191.
		if (blend) {
			glEnable(GL_BLEND);
			glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		} else {
			glDisable(GL_BLEND);
		}
		// The quad spans clip space from (-1,-1) to (1,1), so the centre pixel lies inside it
		// whatever the window size.
		RawQuad quad(*shader, -1, -1, 1, 1, colour);
		use(shader);
		// clean follows use because glUniform calls write into whichever program is current. The
		// node is null, so no drawn mesh is passed.
		shader->clean(&stack, &options, nullptr);
		quad.draw();
		return pixel(WIDTH / 2, HEIGHT / 2);
	}
};

} // namespace

TEST_F(ComponentGL, MvpUploadsTheStackMatrices) {
	auto* shader = new ComponentShaderBase();
	auto* mvp = new ShaderComponentMVP(shader);
	shader->components = {mvp, new MatrixReader(shader)};
	build(shader);
	// The three separate matrices stay in the program only because MatrixReader's vertex body
	// reads them; without it these locations would be -1.
	ASSERT_NE(mvp->modelMatLocation, -1);
	ASSERT_NE(mvp->viewMatLocation, -1);
	ASSERT_NE(mvp->projectionMatLocation, -1);
	ASSERT_NE(mvp->mvpLocation, -1);
	// Each matrix is distinct, so two swapped uploads would fail. Model moves the origin to
	// (1,2,3), view doubles it to (2,4,6), and the ortho range -4..4 maps that to x 0.5, y 1.
	stack.model = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
	stack.view = glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 2));
	stack.projection = glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, -1.0f, 1.0f);
	stack.mvpDirty = true;
	stack.vpDirty = true;
	use(shader);
	shader->clean(&stack, &options, nullptr);

	EXPECT_EQ(uniformMatrix(shader, mvp->modelMatLocation), stack.model);
	EXPECT_EQ(uniformMatrix(shader, mvp->viewMatLocation), stack.view);
	EXPECT_EQ(uniformMatrix(shader, mvp->projectionMatLocation), stack.projection);
	// The product is applied right to left to a column vector: model first, then view, then
	// projection.
	EXPECT_EQ(uniformMatrix(shader, mvp->mvpLocation), stack.projection * stack.view * stack.model);
	shader->unload();
	delete shader;
}

// Shared by all depth-offset components: counted per upload, whichever shader uploads.
TEST_F(ComponentGL, DepthOffsetFallsPerUploadAndRestartsEachFrame) {
	auto* text = new ComponentShaderText();
	auto* background = new ComponentShaderBase();
	background->components.push_back(new ShaderComponentMVP(background));
	background->components.push_back(new ShaderComponentDepthOffset(background));
	build(background);
	ShaderComponent* textOffset = text->components[2];
	ShaderComponent* backgroundOffset = background->components[1];

	// Frame 7: the first upload of the frame gets 0, and each later upload gets 0.00001 less. The
	// uploads here read 0, -0.00001 and -0.00002, whichever shader makes them.
	frameStep.cycles = 7;
	use(text);
	// Calling configureUniforms directly skips any dirty check, so each call is exactly one
	// upload.
	textOffset->configureUniforms(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(text, "depthOffset"), 0.0f);
	use(background);
	backgroundOffset->configureUniforms(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(background, "depthOffset"), -0.00001f);
	use(text);
	textOffset->configureUniforms(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(text, "depthOffset"), -0.00001f - 0.00001f);
	// The static frame marker is how the shared offset notices a new frame.
	EXPECT_EQ(ShaderComponentDepthOffset::lastOffsetFrame, 7u);

	// A new cycle count restarts the sequence, so the first uploader of frame 8 gets 0 and the
	// shared static offset is back at 0.
	frameStep.cycles = 8;
	use(background);
	backgroundOffset->configureUniforms(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(background, "depthOffset"), 0.0f);
	EXPECT_EQ(ShaderComponentDepthOffset::currentDepthOffset, 0.0f);

	text->unload();
	background->unload();
	delete text;
	delete background;
}

TEST_F(ComponentGL, TextureUnitsGetTheTexturesAndTheSamplerArrayPointsAtThem) {
	auto* shader = new ComponentShaderBase();
	// A threshold of -1 keeps the discard out of the way, as the NegativeThresholdNeverDiscards
	// case shows.
	auto* texture = new ShaderComponentTexture(shader, -1.0f);
	shader->components = {new ShaderComponentMVP(shader), texture};
	build(shader);
	const GLuint first = texel(GL_RGBA, {255, 0, 0, 255});
	const GLuint second = texel(GL_RGBA, {0, 255, 0, 255});
	use(shader);

	bindTextureUnits({first, second}, texture->numTexturesLocation, texture->textureSamplerLocation,
		&texture->numTexturesBound);
	expectNoGLError("binding two textures");
	EXPECT_EQ(texture->numTexturesBound, 2);
	EXPECT_EQ(uniformInt(shader, "numTextures"), 2);
	EXPECT_EQ(uniformInt(shader, "textureSampler[0]"), 0);
	// The binding leaves the last unit it filled active. With two textures that is unit 1, holding
	// the second texture.
	GLint active = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE1);
	GLint bound = 0;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(static_cast<GLuint>(bound), second);
	// Switching to unit 0 lets the read below see the first texture's binding.
	glActiveTexture(GL_TEXTURE0);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(static_cast<GLuint>(bound), first);
	// Element 1 exists only while the driver keeps it; when it does, it names unit 1.
	const GLint element1 = glGetUniformLocation(static_cast<GLuint>(shader->programId), "textureSampler[1]");
	if (element1 != -1) {
		EXPECT_EQ(uniformInt(shader, "textureSampler[1]"), 1);
	}

	// The same count again uploads no count.
	glUniform1i(texture->numTexturesLocation, 9);
	bindTextureUnits({second, first}, texture->numTexturesLocation, texture->textureSamplerLocation,
		&texture->numTexturesBound);
	EXPECT_EQ(uniformInt(shader, "numTextures"), 9);

	// An empty list changes the count to 0, so both the field and the uniform drop to 0.
	bindTextureUnits({}, texture->numTexturesLocation, texture->textureSamplerLocation, &texture->numTexturesBound);
	EXPECT_EQ(texture->numTexturesBound, 0);
	EXPECT_EQ(uniformInt(shader, "numTextures"), 0);

	// No drawn mesh: the last count goes up again.
	texture->numTexturesBound = 2;
	texture->clean(&stack, &options, nullptr);
	EXPECT_EQ(uniformInt(shader, "numTextures"), 2);
	// clean clears the component's flag but leaves the shader's own flag raised.
	EXPECT_TRUE(shader->dirty);
	EXPECT_FALSE(texture->dirty);

	shader->unload();
	delete shader;
}

TEST_F(ComponentGL, ChangedTintAndAlphaReachTheProgramAfterMakeDirty) {
	auto* shader = new ComponentShaderBase();
	auto* tint = new ShaderComponentTint(shader, 0.1f, 0.2f, 0.3f);
	auto* alpha = new ShaderComponentAlpha(shader, 0.4f);
	shader->components = {new ShaderComponentMVP(shader), tint, alpha};
	build(shader);
	use(shader);
	shader->clean(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(shader, "tintRed"), 0.1f);
	EXPECT_EQ(uniformFloat(shader, "tintGreen"), 0.2f);
	EXPECT_EQ(uniformFloat(shader, "tintBlue"), 0.3f);
	EXPECT_EQ(uniformFloat(shader, "alpha"), 0.4f);

	// Writing the fields alone marks nothing dirty, so the next clean keeps the old values in the
	// program.
	tint->green = 0.7f;
	alpha->alpha = 0.9f;
	shader->clean(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(shader, "tintGreen"), 0.2f) << "uploaded without makeDirty";
	// makeDirty on each component is what makes the following clean upload the new values.
	tint->makeDirty();
	alpha->makeDirty();
	shader->clean(&stack, &options, nullptr);
	EXPECT_EQ(uniformFloat(shader, "tintGreen"), 0.7f);
	EXPECT_EQ(uniformFloat(shader, "alpha"), 0.9f);
	shader->unload();
	delete shader;
}

// One drawn case. threshold goes to the texture component, tint and alpha go to their own
// components, and vertexColour goes to every quad vertex. expected is compared with the centre
// pixel.
struct OutputCase {
	const char* name;
	float threshold;
	std::array<float, 3> tint;
	float alpha;
	std::array<float, 4> vertexColour;
	bool blend;
	Pixel expected;
};

// Google Test prints a parameter through PrintTo in failure messages; only the case name is shown.
void PrintTo(const OutputCase& c, std::ostream* os) {
	*os << c.name;
}

class OutputColour : public ComponentGL, public ::testing::WithParamInterface<OutputCase> {};

// MVP, texture (no texture bound), tint, alpha: the vertex colour, plus the tint, alpha scaled,
// discarded at or below the threshold. The clear colour is blue.
TEST_P(OutputColour, DrawnQuadShowsTheComposedColour) {
	// Every case builds a fresh program with the four components in the same order.
	const OutputCase& c = GetParam();
	auto* shader = new ComponentShaderBase();
	shader->components = {new ShaderComponentMVP(shader), new ShaderComponentTexture(shader, c.threshold),
		new ShaderComponentTint(shader, c.tint[0], c.tint[1], c.tint[2]), new ShaderComponentAlpha(shader, c.alpha)};
	build(shader);
	EXPECT_TRUE(near(drawQuad(shader, c.vertexColour, c.blend), c.expected));
	shader->unload();
	delete shader;
}

// TintAdds gives (0.5+0.25, 0.25+0.5, 1-0.5) = (0.75, 0.75, 0.5), read as 191, 191, 128.
// AlphaAboveThresholdIsDrawn stores alpha 0.2 unblended as 51. In AlphaComponentDoesNotDiscard the
// texture result's alpha 1 passes 0.1, then alpha is scaled to 0.01 and stored as 3. The
// zero-threshold case shows that equality also discards. The generator turns each case name into a
// test name, so names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, OutputColour,
	::testing::Values(
		OutputCase{"NoTintFullAlphaLeavesTheColour", -1.0f, {0, 0, 0}, 1.0f, {0.5f, 0.25f, 1.0f, 1.0f}, false,
			{128, 64, 255, 255}},
		OutputCase{"TintAdds", -1.0f, {0.25f, 0.5f, -0.5f}, 1.0f, {0.5f, 0.25f, 1.0f, 1.0f}, false,
			{191, 191, 128, 255}},
		OutputCase{"HalfAlphaBlendsHalfway", -1.0f, {0, 0, 0}, 0.5f, {1, 1, 1, 1}, true, {128, 128, 255, 191}},
		OutputCase{"AlphaBelowThresholdIsDiscarded", 0.1f, {0, 0, 0}, 1.0f, {1, 0, 0, 0.05f}, false, CLEAR},
		OutputCase{"AlphaAtZeroThresholdIsDiscarded", 0.0f, {0, 0, 0}, 1.0f, {1, 0, 0, 0.0f}, false, CLEAR},
		OutputCase{"AlphaAboveThresholdIsDrawn", 0.1f, {0, 0, 0}, 1.0f, {1, 0, 0, 0.2f}, false, {255, 0, 0, 51}},
		OutputCase{"NegativeThresholdNeverDiscards", -1.0f, {0, 0, 0}, 1.0f, {1, 0, 0, 0.0f}, false, {255, 0, 0, 0}},
		// The discard looks at the texture result, before the alpha component scales the output.
		OutputCase{"AlphaComponentDoesNotDiscard", 0.1f, {0, 0, 0}, 0.01f, {1, 0, 0, 1}, false, {255, 0, 0, 3}}),
	[](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST_F(ComponentGL, MvpPlacesTheQuad) {
	auto* shader = new ComponentShaderBase();
	shader->components = {new ShaderComponentMVP(shader), new ShaderComponentTexture(shader, -1.0f)};
	build(shader);
	// A quad over the left half of clip space, moved right by half the window.
	stack.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.0f, 0.0f));
	stack.mvpDirty = true;
	// The clear is done by hand instead of through drawQuad, because this quad does not cover the
	// whole window.
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	// In clip x the quad spans -1..0. The model's 0.5 shift moves it to -0.5..0.5, the middle half
	// of the window's width.
	RawQuad quad(*shader, -1, -1, 0, 1, {1, 1, 0, 1});
	use(shader);
	shader->clean(&stack, &options, nullptr);
	quad.draw();
	// The outer samples must keep the blue clear and the inner ones show yellow.
	EXPECT_EQ(pixel(8, 32), CLEAR);
	EXPECT_EQ(pixel(24, 32), (Pixel{255, 255, 0, 255}));
	EXPECT_EQ(pixel(40, 32), (Pixel{255, 255, 0, 255}));
	EXPECT_EQ(pixel(56, 32), CLEAR);
	shader->unload();
	delete shader;
}

TEST_F(ComponentGL, TextureComponentMultipliesBySampledTexelAndDiscardsOnItsAlpha) {
	auto* shader = new ComponentShaderBase();
	auto* texture = new ShaderComponentTexture(shader, 0.1f);
	shader->components = {new ShaderComponentMVP(shader), texture};
	build(shader);
	// Multiplying by the texel (0, 1, 128/255) turns the vertex colour (1, 0.5, 1) into (0, 0.5,
	// 0.5), read as 0, 128, 128.
	const GLuint opaque = texel(GL_RGBA, {0, 255, 128, 255});
	// This texel's alpha is 10/255, about 0.04. That is at or below the 0.1 threshold, so every
	// fragment is discarded and the clear stays.
	const GLuint clear = texel(GL_RGBA, {255, 255, 255, 10});
	use(shader);

	bindTextureUnits({opaque}, texture->numTexturesLocation, texture->textureSamplerLocation,
		&texture->numTexturesBound);
	EXPECT_TRUE(near(drawQuad(shader, {1, 0.5f, 1, 1}, false), {0, 128, 128, 255}));

	bindTextureUnits({clear}, texture->numTexturesLocation, texture->textureSamplerLocation,
		&texture->numTexturesBound);
	EXPECT_EQ(drawQuad(shader, {1, 1, 1, 1}, false), CLEAR);
	shader->unload();
	delete shader;
}

TEST_F(ComponentGL, TextShaderColoursGlyphCoverage) {
	auto* shader = new ComponentShaderText();
	ShaderComponentText* text = shader->textComponent;
	text->textColor = {0.0f, 1.0f, 0.0f, 1.0f};
	// The changed colour reaches the program only once makeDirty is called.
	text->makeDirty();

	// No glyph bound: fully transparent.
	EXPECT_EQ(drawQuad(shader, {1, 1, 1, 1}, true), CLEAR);

	// A one-channel texel of 128 gives a glyph coverage of about 0.5.
	const GLuint halfCoverage = texel(GL_RED, {128});
	// The program is made current first, since the binding uploads the texture count and sampler
	// uniforms into the current program.
	use(shader);
	bindTextureUnits({halfCoverage}, text->numTexturesLocation, text->textureSamplerLocation, &text->numTexturesBound);
	// Green at coverage 0.502 blends to green 128, blue 0.498 of the clear = 127, and alpha
	// 0.502*0.502 + 0.498*1 = 0.75 = 191.
	EXPECT_TRUE(near(drawQuad(shader, {1, 1, 1, 1}, true), {0, 128, 127, 191}));

	text->textColor = {1.0f, 0.0f, 0.0f, 1.0f};
	text->makeDirty();
	// Full coverage makes the red output opaque, so it fully replaces the clear.
	const GLuint fullCoverage = texel(GL_RED, {255});
	use(shader);
	bindTextureUnits({fullCoverage}, text->numTexturesLocation, text->textureSamplerLocation, &text->numTexturesBound);
	EXPECT_EQ(drawQuad(shader, {1, 1, 1, 1}, true), (Pixel{255, 0, 0, 255}));
	shader->unload();
	delete shader;
}
