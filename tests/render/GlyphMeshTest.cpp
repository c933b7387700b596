#include "FontSupport.h"
#include "render/ComponentShaderText.h"
#include "render/Font.h"
#include "render/Glyph.h"
#include "render/GlyphMesh.h"
#include "render/GlyphTexture.h"
#include "render/OrthographicCamera.h"
#include "render/ShaderComponentText.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace fonttest;

namespace {

// Draws glyph quads in white on black through a camera that maps world units to window pixels.
class GlyphDrawTest : public FontGLTest {
protected:
	void setUpGL() override {
		FontGLTest::setUpGL();
		if (HasFatalFailure()) {
			return;
		}
		shader = new ComponentShaderText();
		shader->textComponent->textColor = {1.0f, 1.0f, 1.0f, 1.0f};
		shader->textComponent->makeDirty();
		options.shader = shader;
		OrthographicCamera camera(0, WIDTH, 0, HEIGHT, -1, 1);
		stack.projection = camera.getProjectionMatrix(WIDTH, HEIGHT);
		stack.view = camera.getViewMatrix();
		stack.vpDirty = true;
		stack.mvpDirty = true;
	}
	void tearDownGL() override {
		if (shader != nullptr) {
			shader->unload();
			delete shader;
		}
		FontGLTest::tearDownGL();
	}

	// Draws the mesh with its pen position at window pixel (penX, baseline).
	void draw(GlyphMesh* mesh, float penX, float baseline) {
		clearTo(0, 0, 0);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		stack.model = glm::translate(glm::mat4(1.0f), glm::vec3(penX, baseline, 0.0f));
		stack.mvpDirty = true;
		mesh->bindVertexAttributes(shader);
		mesh->render(&stack, &options);
		glDisable(GL_BLEND);
	}

	// Lit window pixels, indexed [y][x] with y upwards.
	std::vector<std::vector<bool>> litPixels() {
		const std::vector<uint8_t> rgba = pixels(0, 0, WIDTH, HEIGHT);
		std::vector<std::vector<bool>> lit(HEIGHT, std::vector<bool>(WIDTH));
		for (int y = 0; y < HEIGHT; ++y) {
			for (int x = 0; x < WIDTH; ++x) {
				lit[y][x] = rgba[(static_cast<size_t>(y) * WIDTH + x) * 4] > 127;
			}
		}
		return lit;
	}

	ComponentShaderText* shader = nullptr;
};

} // namespace

TEST_F(GlyphDrawTest, GlyphShowsUprightOverItsBitmap) {
	Font font(OPEN_SANS, 40.0f, Font::PIXELS, false);
	Glyph* glyph = font.getGlyphForChar(L'L');
	const float penX = 10.0f;
	const float baseline = 12.0f;
	draw(glyph->mesh, penX, baseline);
	expectNoGLError("draw");
	const auto lit = litPixels();

	// What a reader sees: an L stands on the baseline with its foot going right from the bottom
	// of the stem, so its lowest row is wider than its top row and reaches further right.
	int lowest = -1;
	int highest = -1;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			if (lit[y][x]) {
				lowest = lowest < 0 ? y : lowest;
				highest = y;
			}
		}
	}
	ASSERT_GE(lowest, 0) << "nothing drawn";
	EXPECT_EQ(lowest, static_cast<int>(baseline));
	auto rowExtent = [&](int y) {
		int count = 0;
		int rightmost = -1;
		for (int x = 0; x < WIDTH; ++x) {
			if (lit[y][x]) {
				++count;
				rightmost = x;
			}
		}
		return std::make_pair(count, rightmost);
	};
	const auto foot = rowExtent(lowest);
	const auto head = rowExtent(highest);
	EXPECT_GT(foot.first, 2 * head.first);
	EXPECT_GT(foot.second, head.second + 8);

	// And pixel by pixel: bitmap row 0 at the top, column 0 at the left, pen at the origin.
	const GlyphTexture* texture = glyph->texture;
	const int left = static_cast<int>(penX) + glyph->bitmapLeft;
	const int top = static_cast<int>(baseline) + glyph->bitmapTop;
	int mismatches = 0;
	for (int row = 0; row < texture->height; ++row) {
		for (int column = 0; column < texture->width; ++column) {
			const uint8_t coverage = texture->data[row * texture->width + column];
			const bool shown = lit[top - 1 - row][left + column];
			if ((coverage >= 192 && !shown) || (coverage <= 32 && shown)) {
				++mismatches;
			}
		}
	}
	EXPECT_EQ(mismatches, 0);
}

TEST_F(GlyphDrawTest, ResizedGlyphDrawsAtItsNewSize) {
	Font font(DEJAVU_SANS, 12.0f, Font::PIXELS, false);
	Glyph* glyph = font.getGlyphForChar(L'I');
	GlyphMesh* mesh = glyph->mesh;
	font.setSize(36.0f);
	ASSERT_EQ(glyph->mesh, mesh);
	draw(mesh, 8.0f, 8.0f);
	const auto lit = litPixels();
	int top = -1;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			if (lit[y][x]) {
				top = y;
			}
		}
	}
	// The capital stands on the baseline and is as tall as its new bitmap.
	EXPECT_EQ(top, 8 + glyph->bitmapTop - 1);
	EXPECT_GT(glyph->texture->height, 20);
}

TEST_F(FontGLTest, GlyphMeshIsAClampedQuadOverTheBitmapHoldingTheTexture) {
	Font font(OPEN_SANS, 26.0f, Font::PIXELS, false);
	Glyph* glyph = font.getGlyphForChar(L'q');
	const Reference reference = renderReference(OPEN_SANS, 26, L'q');
	GlyphMesh* mesh = glyph->mesh;
	ASSERT_NE(mesh, nullptr);
	EXPECT_EQ(mesh->drawMode, static_cast<GLenum>(GL_QUADS));
	EXPECT_EQ(mesh->wrapMode, GL_CLAMP);
	EXPECT_EQ(mesh->referenceCount, 0);
	EXPECT_FALSE(mesh->autoRelease);
	EXPECT_TRUE(mesh->loaded);
	ASSERT_EQ(mesh->textures, std::vector<Texture*>{glyph->texture});
	EXPECT_EQ(glyph->texture->referenceCount, 1);
	EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 3}));

	const float l = static_cast<float>(reference.left);
	const float t = static_cast<float>(reference.top);
	const float w = static_cast<float>(reference.width);
	const float r = static_cast<float>(reference.rows);
	// A descender: the quad reaches below the baseline.
	EXPECT_LT(t - r, 0.0f);
	struct Corner {
		float x, y, u, v;
	};
	const Corner corners[4] = {{l, t, 0, 0}, {l + w, t, 1, 0}, {l + w, t - r, 1, 1}, {l, t - r, 0, 1}};
	ASSERT_EQ(mesh->vertices.size(), 4u);
	for (size_t i = 0; i < 4; ++i) {
		SCOPED_TRACE("corner " + std::to_string(i));
		const Vertex& vertex = mesh->vertices[i];
		EXPECT_EQ(vertex.x, corners[i].x);
		EXPECT_EQ(vertex.y, corners[i].y);
		EXPECT_EQ(vertex.z, 0.0f);
		EXPECT_EQ(vertex.u, corners[i].u);
		EXPECT_EQ(vertex.v, corners[i].v);
		EXPECT_EQ(vertex.nz, 1.0f);
		EXPECT_EQ(vertex.red, 1.0f);
		EXPECT_EQ(vertex.alpha, 1.0f);
	}
}

TEST_F(FontGLTest, FilteringFollowsTheFlagAtRenderingTime) {
	Font font(OPEN_SANS, 20.0f, Font::PIXELS, false);
	Glyph* early = font.getGlyphForChar(L'a');
	EXPECT_EQ(early->mesh->magFilter, GL_NEAREST);
	EXPECT_EQ(early->mesh->minFilter, GL_NEAREST);

	font.antiAliased = true;
	Glyph* late = font.getGlyphForChar(L'b');
	EXPECT_EQ(late->mesh->magFilter, GL_LINEAR);
	EXPECT_EQ(late->mesh->minFilter, GL_LINEAR);
	// The earlier glyph keeps its filtering until a new size refits it with the flag.
	EXPECT_EQ(font.getGlyphForChar(L'a')->mesh->magFilter, GL_NEAREST);
	font.setSize(22.0f);
	EXPECT_EQ(early->mesh->magFilter, GL_LINEAR);
	EXPECT_EQ(early->mesh->minFilter, GL_LINEAR);
}
