/*
 * Tests that a RenderSurface draws a texture across the whole viewport through its shader, with
 * texel row 0 at the bottom. It also checks that depth test and blending cannot hide the picture,
 * and that the surface sets the texture's wrap mode, filters and mipmaps. Unload, broken GL
 * objects, a missing shader and destruction must behave as the log and reference counts show. Each
 * test gets one shader with an extra fixture reference and a fresh 4 x 4 picture. makeSurface
 * replaces the surface, and expectPictureFillsWindow compares every window pixel with the texel
 * under it.
 */
#include "GLTest.h"
#include "LogCapture.h"
#include "TextureImages.h"
#include "render/FrameBufferInterface.h"
#include "render/ProgrammaticTexture.h"
#include "render/RenderSurface.h"
#include "render/Shader.h"
#include "render/StandardFrameBuffer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace textest;

namespace {

using Rgba = std::array<uint8_t, 4>;

// The picture on unit 0 at the quad's texture coordinates, nothing else: what a surface shader
// of the game's content does at its simplest.
const char* kVertexText = R"(#version 150
in vec3 aVertexPosition;
in vec2 aVertexUVs;
out vec2 fragUV;
void main() {
	fragUV = aVertexUVs;
	gl_Position = vec4(aVertexPosition, 1.0);
}
)";

// The sampler uniform is never set, so it reads texture unit 0, its default.
const char* kFragmentText = R"(#version 150
uniform sampler2D picture;
in vec2 fragUV;
out vec4 outColor;
void main() {
	outColor = texture(picture, fragUV);
}
)";

Shader* makeSurfaceShader() {
	auto* shader = new Shader();
	shader->setSources(kVertexText, kFragmentText);
	return shader;
}

constexpr int kTexels = 4;

// A 4 x 4 picture, row 0 (v = 0) first, every texel different.
Rgba texel(int x, int y) {
	// Red runs 20, 80, 140, 200 across x and green 200, 150, 100, 50 across y, so every texel has
	// its own red and green pair and no channel leaves 0 to 255.
	return {static_cast<uint8_t>(20 + 60 * x), static_cast<uint8_t>(200 - 50 * y), static_cast<uint8_t>(7 + 11 * (x + y)), 255};
}

std::unique_ptr<ProgrammaticTexture> makePicture() {
	std::vector<uint8_t> pixels;
	for (int y = 0; y < kTexels; ++y) {
		for (int x = 0; x < kTexels; ++x) {
			const Rgba c = texel(x, y);
			pixels.insert(pixels.end(), c.begin(), c.end());
		}
	}
	auto texture = std::make_unique<ProgrammaticTexture>(false);
	texture->width = kTexels;
	texture->height = kTexels;
	texture->channels = 4;
	texture->numPixels = kTexels * kTexels;
	texture->numBytes = kTexels * kTexels * 4;
	texture->setData(mallocCopy(pixels));
	return texture;
}

// Red 1 matches no texel, so an undrawn pixel always differs from a drawn one.
const Rgba kBackground = {1, 2, 3, 255};

void clearWindow() {
	glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f);
	glClearDepth(1.0);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

class RenderSurfaceTest : public GLTest {
protected:
	void SetUp() override {
		GLTest::SetUp();
		shader = makeSurfaceShader();
		// The fixture's own reference keeps the shader alive while surfaces come and go; with a
		// surface the count is 2.
		++shader->referenceCount;
		picture = makePicture();
	}

	void TearDown() override {
		// The surface goes first so it gives back its shader reference before the fixture releases
		// its own.
		surface.reset();
		picture.reset();
		NodeResource::release(shader);
		GLTest::TearDown();
	}

	// A surface with exact texels: no filtering between them and no mipmaps.
	RenderSurface* makeSurface() {
		// The old surface goes first: it must not delete names GL has already handed out again.
		surface.reset();
		surface.reset(new RenderSurface(shader, false));
		surface->minFilter = GL_NEAREST;
		surface->magFilter = GL_NEAREST;
		return surface.get();
	}

	// Every window pixel shows the texel under its centre: the picture fills the viewport with
	// its row 0 at the bottom.
	void expectPictureFillsWindow() {
		const std::vector<uint8_t> shown = pixels(0, 0, WIDTH, HEIGHT);
		int wrong = 0;
		for (int y = 0; y < HEIGHT; ++y) {
			for (int x = 0; x < WIDTH; ++x) {
				// Integer division picks the texel under the pixel: with kTexels 4, pixel x =
				// WIDTH / 2 reads texel column 2, and window row 0 reads texel row 0.
				const Rgba expected = texel(x * kTexels / WIDTH, y * kTexels / HEIGHT);
				const uint8_t* p = &shown[(static_cast<size_t>(y) * WIDTH + x) * 4];
				// All mismatches are counted, but only the first five are reported one by one.
				if (Rgba{p[0], p[1], p[2], p[3]} != expected && wrong++ < 5) {
					ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
						<< int(p[2]) << "," << int(p[3]);
				}
			}
		}
		EXPECT_EQ(wrong, 0);
	}

	Shader* shader = nullptr;
	std::unique_ptr<ProgrammaticTexture> picture;
	std::unique_ptr<RenderSurface> surface;
};

} // namespace

TEST_F(RenderSurfaceTest, FillsTheViewportWithRowZeroAtTheBottom) {
	RenderSurface* quad = makeSurface();
	EXPECT_EQ(quad->drawMode, static_cast<GLenum>(GL_QUADS));
	// Two references: the fixture's and the surface's.
	EXPECT_EQ(shader->referenceCount, 2);
	EXPECT_TRUE(shader->loaded);
	clearWindow();
	quad->render(picture->textureId);
	expectPictureFillsWindow();
	expectNoGLError("draw");
}

TEST_F(RenderSurfaceTest, DrawsOverTheDepthTestAndBlendingAndRestoresTheDepthTest) {
	struct Case {
		bool depthTest;
		bool blend;
	};
	const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
	RenderSurface* quad = makeSurface();
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("depth test ") + (c.depthTest ? "on" : "off") + ", blend " + (c.blend ? "on" : "off"));
		clearWindow();
		// Depth cleared to the near plane and a blend that keeps the background: either state
		// left on during the draw would hide the picture.
		glClearDepth(0.0);
		glClear(GL_DEPTH_BUFFER_BIT);
		glDepthFunc(GL_LESS);
		glBlendFunc(GL_ZERO, GL_ONE);
		c.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
		c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);

		quad->render(picture->textureId);
		// Render must restore the depth test as it found it, but the check expects blending left
		// on and no vertex array bound.
		EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depthTest);
		EXPECT_TRUE(glIsEnabled(GL_BLEND));
		GLint vertexArray = -1;
		glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
		EXPECT_EQ(vertexArray, 0);

		glDisable(GL_DEPTH_TEST);
		glDisable(GL_BLEND);
		expectPictureFillsWindow();
	}
	// Puts the blend function back to GL's default of ONE, ZERO.
	glBlendFunc(GL_ONE, GL_ZERO);
}

TEST_F(RenderSurfaceTest, BuildsMipmapsOnlyForAMipmapFilter) {
	struct Case {
		GLint minFilter;
		bool mipmaps;
	};
	const Case cases[] = {{GL_NEAREST, false}, {GL_LINEAR, false}, {GL_NEAREST_MIPMAP_NEAREST, true},
		{GL_LINEAR_MIPMAP_NEAREST, true}, {GL_NEAREST_MIPMAP_LINEAR, true}, {GL_LINEAR_MIPMAP_LINEAR, true}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.minFilter);
		// A fresh picture per case, so mipmap levels from an earlier case cannot linger.
		picture = makePicture();
		RenderSurface* quad = makeSurface();
		quad->minFilter = c.minFilter;
		quad->render(picture->textureId);
		// Level 1 of a 4 x 4 texture is 2 wide; a texture without mipmaps reports width 0 there.
		EXPECT_EQ(levelParameter(picture->textureId, 1, GL_TEXTURE_WIDTH), c.mipmaps ? kTexels / 2 : 0);
		GLint filter = 0;
		// This reads whatever texture is still bound after render.
		glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
		EXPECT_EQ(filter, c.minFilter);
	}
}

TEST_F(RenderSurfaceTest, SetsItsWrapModeAndFiltersOnThePicture) {
	RenderSurface* quad = makeSurface();
	quad->wrapMode = GL_CLAMP_TO_BORDER;
	quad->magFilter = GL_NEAREST;
	quad->minFilter = GL_LINEAR;
	quad->render(picture->textureId);
	const std::array<std::pair<GLenum, GLint>, 4> expected = {{{GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER},
		{GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER}, {GL_TEXTURE_MAG_FILTER, GL_NEAREST}, {GL_TEXTURE_MIN_FILTER, GL_LINEAR}}};
	// The texture is bound first because the parameter query reads the bound texture.
	glBindTexture(GL_TEXTURE_2D, picture->textureId);
	for (const auto& [parameter, value] : expected) {
		GLint actual = 0;
		glGetTexParameteriv(GL_TEXTURE_2D, parameter, &actual);
		EXPECT_EQ(actual, value) << "parameter 0x" << std::hex << parameter;
	}
}

TEST_F(RenderSurfaceTest, ShowsWhatWasDrawnIntoAFramebuffer) {
	StandardFrameBuffer target(false);
	target.width = 8;
	target.height = 8;
	// Unloaded and loaded again after its size is set, so the target is 8 x 8.
	target.unload();
	target.load();
	FrameBufferInterface::pushFramebufferStack(target.framebufferId);
	glViewport(0, 0, target.width, target.height);
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glEnable(GL_SCISSOR_TEST);
	// The scissor limits the red clear to the bottom 2 of 8 rows, a quarter of the picture.
	glScissor(0, 0, 8, 2);
	glClearColor(1, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);
	FrameBufferInterface::popFramebufferStack();

	// The viewport goes back to the window size because the surface fills whatever viewport is
	// set.
	glViewport(0, 0, WIDTH, HEIGHT);
	clearWindow();
	RenderSurface* quad = makeSurface();
	quad->render(target.channels[0].id);
	// The picture's two bottom rows are a quarter of the window.
	EXPECT_EQ(pixel(0, 0), (Rgba{255, 0, 0, 255}));
	// HEIGHT / 4 - 1 is the last red row and HEIGHT / 4 the first blue one.
	EXPECT_EQ(pixel(WIDTH - 1, HEIGHT / 4 - 1), (Rgba{255, 0, 0, 255}));
	EXPECT_EQ(pixel(0, HEIGHT / 4), (Rgba{0, 0, 255, 255}));
	EXPECT_EQ(pixel(WIDTH - 1, HEIGHT - 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderSurfaceTest, UnloadDropsTheGLObjectsAndTheNextDrawRebuildsThem) {
	RenderSurface* quad = makeSurface();
	// Unload drops the GL names and unloads the shader, but keeps the 4 vertices and 4 indices so
	// the next render can rebuild them.
	quad->unload();
	EXPECT_FALSE(quad->loaded);
	EXPECT_EQ(quad->vao, 0u);
	EXPECT_EQ(quad->vbo, 0u);
	EXPECT_EQ(quad->ibo, 0u);
	EXPECT_FALSE(shader->loaded);
	EXPECT_EQ(quad->vertices.size(), 4u);
	EXPECT_EQ(quad->indices.size(), 4u);

	clearWindow();
	quad->render(picture->textureId);
	EXPECT_TRUE(quad->loaded);
	EXPECT_TRUE(shader->loaded);
	EXPECT_TRUE(glIsVertexArray(quad->vao));
	expectPictureFillsWindow();
}

TEST_F(RenderSurfaceTest, InvalidGLObjectsAreNamedAndNothingIsDrawn) {
	struct Case {
		const char* warning;
		void (*breakIt)(RenderSurface*);
	};
	const Case cases[] = {
		{"Mesh VAO is invalid", [](RenderSurface* s) { glDeleteVertexArrays(1, &s->vao); }},
		{"Mesh VBO is invalid", [](RenderSurface* s) { glDeleteBuffers(1, &s->vbo); }},
		{"Mesh IBO is invalid", [](RenderSurface* s) { glDeleteBuffers(1, &s->ibo); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.warning);
		RenderSurface* quad = makeSurface();
		// Each case deletes one GL object behind the surface's back; render must log exactly one
		// warning naming it and leave the window untouched.
		c.breakIt(quad);
		LogCapture log;
		clearWindow();
		quad->render(picture->textureId);
		EXPECT_TRUE(log.has(LogLevel::Warning, c.warning));
		EXPECT_EQ(log.messages.size(), 1u);
		EXPECT_EQ(pixel(0, 0), kBackground);
		EXPECT_EQ(pixel(WIDTH - 1, HEIGHT - 1), kBackground);
	}
}

TEST_F(RenderSurfaceTest, WithoutAShaderNothingIsDrawn) {
	// A surface built without a shader.
	RenderSurface quad(nullptr, false);
	LogCapture log;
	clearWindow();
	quad.render(picture->textureId);
	EXPECT_TRUE(log.has(LogLevel::Warning, "Mesh has no shader"));
	EXPECT_EQ(pixel(WIDTH / 2, HEIGHT / 2), kBackground);
}

TEST_F(RenderSurfaceTest, GivesItsShaderReferenceBackWhenDestroyed) {
	makeSurface();
	EXPECT_EQ(shader->referenceCount, 2);
	surface.reset();
	EXPECT_EQ(shader->referenceCount, 1);
	// An auto-released shader whose only holder was the surface goes with it.
	Shader* own = makeSurfaceShader();
	const size_t shaders = Shader::allShaders.size();
	delete new RenderSurface(own, false);
	EXPECT_EQ(Shader::allShaders.size(), shaders - 1);
}
