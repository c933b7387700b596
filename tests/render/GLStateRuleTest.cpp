// The shared GL state rule: uploads and read-backs give back the texture binding and the pixel
// alignment they found; the render surface gives back the vertex array binding it found.

#include "MeshSupport.h"

#include "render/RenderSurface.h"
#include "render/Shader.h"
#include "render/StandardFrameBuffer.h"

#include <functional>
#include <ostream>
#include <string>

using namespace meshtest;

namespace {

GLint integer(GLenum what) {
	GLint value = 0;
	glGetIntegerv(what, &value);
	return value;
}

struct TransferCase {
	const char* name;
	GLenum alignment;
	// Makes the object whose GL work runs between the two checks; returns its deleter.
	std::function<std::function<void()>()> run;
};

void PrintTo(const TransferCase& c, std::ostream* out) {
	*out << c.name;
}

class TextureTransfer : public GLTest, public ::testing::WithParamInterface<TransferCase> {};

} // namespace

TEST_P(TextureTransfer, RestoresTheTextureBindingAndTheAlignment) {
	GLuint callerTexture = 0;
	glGenTextures(1, &callerTexture);
	glBindTexture(GL_TEXTURE_2D, callerTexture);
	glPixelStorei(GetParam().alignment, 8);

	std::function<void()> release = GetParam().run();
	EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(callerTexture));
	EXPECT_EQ(integer(GetParam().alignment), 8);

	release();
	glPixelStorei(GetParam().alignment, 4);
	glDeleteTextures(1, &callerTexture);
}

INSTANTIATE_TEST_SUITE_P(EachTransfer, TextureTransfer,
	::testing::Values(
		TransferCase{"TextureUpload", GL_UNPACK_ALIGNMENT,
			[] {
				// Three bytes a row: a row length that needs the tight alignment.
				ProgrammaticTexture* texture = memoryTexture(1, 1, 3, {10, 20, 30});
				texture->load();
				return std::function<void()>([texture] { delete texture; });
			}},
		TransferCase{"FramebufferLoad", GL_UNPACK_ALIGNMENT,
			[] {
				auto* target = new StandardFrameBuffer(false);
				return std::function<void()>([target] { delete target; });
			}},
		TransferCase{"FramebufferReadBack", GL_PACK_ALIGNMENT,
			[] {
				auto* target = new StandardFrameBuffer(false);
				std::free(target->getPixelData(0));
				return std::function<void()>([target] { delete target; });
			}}),
	[](const ::testing::TestParamInfo<TransferCase>& info) { return std::string(info.param.name); });

TEST_F(GLTest, RenderSurfaceRestoresTheVertexArrayItFound) {
	// Red wherever the quad lands: the surface uploads no uniforms of its own.
	auto* shader = new Shader();
	shader->setSources("#version 150\nin vec3 aVertexPosition;\nvoid main(){ gl_Position = vec4(aVertexPosition, 1.0); }\n",
		"#version 150\nout vec4 outColor;\nvoid main(){ outColor = vec4(1, 0, 0, 1); }\n");
	auto* surface = new RenderSurface(shader, false);
	ProgrammaticTexture* picture = memoryTexture(1, 1, 4, {0, 0, 0, 255});
	picture->load();
	GLuint callerVao = 0;
	glGenVertexArrays(1, &callerVao);
	glBindVertexArray(callerVao);

	surface->render(picture->textureId);
	EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(callerVao));
	EXPECT_TRUE(near(pixel(32, 32), Pixel{255, 0, 0, 255})) << "the surface drew nothing";

	glBindVertexArray(0);
	glDeleteVertexArrays(1, &callerVao);
	// The surface gives back its shader reference, which deletes the auto-released shader.
	delete surface;
	delete picture;
}
