// A mesh drawn with a program that does not exist: a shader never loaded (program id -1) or one
// whose link failed (0) draws nothing and leaves the GL state alone.

#include "LogCapture.h"
#include "MeshSupport.h"

#include "core/Log.h"
#include "render/MeshFactory.h"
#include "render/MeshInterface.h"
#include "render/QuadMesh.h"
#include "render/Shader.h"

#include <functional>
#include <ostream>
#include <string>

using namespace meshtest;

namespace {

struct UnlinkedCase {
	const char* name;
	GLint programId;
	std::function<Shader*()> make;
};

void PrintTo(const UnlinkedCase& c, std::ostream* out) {
	*out << c.name;
}

// Links only with a function body the fragment text does not have.
Shader* failedLink() {
	auto* shader = new Shader();
	shader->setSources("#version 150\nin vec3 aVertexPosition;\nvoid main(){ gl_Position = vec4(aVertexPosition, 1.0); }\n",
		"#version 150\nout vec4 outColor;\nfloat missing();\nvoid main(){ outColor = vec4(missing()); }\n");
	LogCapture quiet;
	shader->load();
	return shader;
}

// The generated texts are in place, but no program was ever made.
Shader* neverLoaded() {
	auto* shader = new ComponentShaderBase();
	shader->components.push_back(new ShaderComponentMVP(shader));
	shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
	shader->compileShader();
	return shader;
}

class UnlinkedShaderDraw : public GLTest, public ::testing::WithParamInterface<UnlinkedCase> {};

} // namespace

TEST_P(UnlinkedShaderDraw, DrawsNothingAndMakesNoCallOnTheId) {
	glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	ComponentShaderBase* good = texturedShader();
	MeshInterface* plane = makePlaneMesh(true, 1.0f, 1.0f);
	// Attributes enabled as a working shader left them: a draw through no program would still
	// put the quad on screen in this compatibility context.
	plane->bindVertexAttributes(good);
	plane->addTexture(memoryTexture(1, 1, 4, {255, 255, 255, 255}));

	Shader* broken = GetParam().make();
	ASSERT_EQ(broken->programId, GetParam().programId);
	glUseProgram(static_cast<GLuint>(good->programId));
	expectNoGLError("before the draw");

	MatrixStack stack;
	RenderOptions options;
	options.shader = broken;
	plane->render(&stack, &options);

	expectNoGLError("after the draw");
	GLint current = 0;
	glGetIntegerv(GL_CURRENT_PROGRAM, &current);
	EXPECT_EQ(current, good->programId) << "the draw made another program current";
	EXPECT_TRUE(near(pixel(32, 32), Pixel{0, 0, 255, 255})) << "something was drawn";

	glUseProgram(0);
	NodeResource::release(plane);
	delete broken;
	delete good;
}

INSTANTIATE_TEST_SUITE_P(EachMissingProgram, UnlinkedShaderDraw,
	::testing::Values(UnlinkedCase{"NeverLoaded", -1, neverLoaded}, UnlinkedCase{"LinkFailed", 0, failedLink}),
	[](const ::testing::TestParamInfo<UnlinkedCase>& info) { return std::string(info.param.name); });
