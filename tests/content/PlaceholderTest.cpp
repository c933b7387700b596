// The engine's placeholder files really load as the DEFAULT assets, and an absent texture is
// drawn as the placeholder picture.

#include "Compare.h"
#include "ContentGLTest.h"
#include "ContentSupport.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"
#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "render/Font.h"
#include "render/Glyph.h"
#include "render/GlyphTexture.h"
#include "render/TextureSampler.h"
#include "render/TriMesh.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using contenttest::catalogue;

namespace {

const char* const PICTURE = FERN_SOURCE_DIR "/assets/engine basics/img_zelbrin.jpg";

// The placeholder picture as the file decodes: RGB rows, top first.
struct Picture {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgb;

	// Opaque, to compare with what is drawn.
	Pixel at(int x, int y) const {
		const size_t i = (static_cast<size_t>(y) * width + x) * 3;
		return {rgb[i], rgb[i + 1], rgb[i + 2], 255};
	}
};

Picture decodePicture() {
	Picture picture;
	int channels = 0;
	uint8_t* data = stbi_load(PICTURE, &picture.width, &picture.height, &channels, 3);
	EXPECT_NE(data, nullptr);
	if (data != nullptr) {
		picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
		std::free(data);
	}
	return picture;
}


class Placeholders : public ContentGLTest {
protected:
	void setUpGL() override {
		ContentGLTest::setUpGL();
		if (HasFatalFailure()) {
			return;
		}
		// Percent font sizes are of the window's height: 5 % of 1000 pixels.
		setWindowSizeSource([](int* width, int* height) {
			*width = 1000;
			*height = 1000;
		});
		folder->write("scenario.json", catalogue({}));
		ResourceManager::scenario = new Scenario("scenario.json");
		ResourceManager::resources.push_back(ResourceManager::scenario);
		ResourceManager::load();
	}
	void tearDownGL() override {
		setWindowSizeSource(nullptr);
		ContentGLTest::tearDownGL();
	}
};

} // namespace

TEST_F(Placeholders, ThePictureIsAnRgbMagentaCheckerWithAnUnflippedMark) {
	const Picture picture = decodePicture();
	ASSERT_EQ(picture.width, 128);
	ASSERT_EQ(picture.height, 128);
	EXPECT_EQ(picture.width % 4, 0);
	// The "F": stem on the left, bar along the top; the rest a checker of 16-pixel squares.
	EXPECT_TRUE(near(picture.at(20, 20), WHITE, 8));
	EXPECT_TRUE(near(picture.at(90, 20), WHITE, 8));
	EXPECT_TRUE(near(picture.at(20, 100), WHITE, 8));
	EXPECT_TRUE(near(picture.at(100, 20), BLACK, 8));
	EXPECT_TRUE(near(picture.at(20, 120), MAGENTA, 8));
	EXPECT_TRUE(near(picture.at(120, 120), MAGENTA, 8));
	EXPECT_TRUE(near(picture.at(100, 100), MAGENTA, 8));
	EXPECT_TRUE(near(picture.at(116, 100), BLACK, 8));

	ASSERT_NE(Scenario::defaultTexture, nullptr);
	Texture* texture = Scenario::defaultTexture->texture;
	EXPECT_TRUE(texture->loaded);
	EXPECT_EQ(texture->width, 128);
	EXPECT_EQ(texture->height, 128);
	EXPECT_EQ(texture->channels, 3);
	ASSERT_NE(texture->data, nullptr) << "kept after upload";
	EXPECT_EQ(std::memcmp(texture->data, picture.rgb.data(), picture.rgb.size()), 0);
}

TEST_F(Placeholders, TheSamplerDefinitionResolvesToThePicture) {
	ASSERT_NE(Scenario::defaultTextureSampler, nullptr);
	TextureSampler* sampler = Scenario::defaultTextureSampler->sampler;
	ASSERT_NE(sampler, nullptr);
	EXPECT_TRUE(sampler->loaded);
	EXPECT_EQ(sampler->texture->src, "assets/textures/../engine basics/img_zelbrin.jpg");
	EXPECT_EQ(sampler->texture->width, 128);
	EXPECT_EQ(sampler->u, 0.0f);
	EXPECT_EQ(sampler->v, 0.0f);
	EXPECT_EQ(sampler->width, 128.0f);
	EXPECT_EQ(sampler->height, 128.0f);
}

TEST_F(Placeholders, TheSoundIsAShortTone) {
	ASSERT_NE(Scenario::defaultAudio, nullptr);
	OpenAL_Buffer* buffer = Scenario::defaultAudio->sound->source->buffer;
	ASSERT_NE(buffer, nullptr);
	EXPECT_EQ(buffer->sampleRate, 44100);
	EXPECT_EQ(buffer->channelCount(), 1);
	// About 0.6 s.
	EXPECT_GT(buffer->numFrames(), 44100 / 2);
	EXPECT_LT(buffer->numFrames(), 44100);
	int peak = 0;
	int crossings = 0;
	for (int32_t i = 0; i < buffer->numSamples; ++i) {
		peak = std::max(peak, std::abs(int(buffer->samples[i])));
		if (i > 0 && (buffer->samples[i - 1] < 0) != (buffer->samples[i] < 0)) {
			++crossings;
		}
	}
	EXPECT_GT(peak, 8000) << "audible";
	// A 660 Hz tone crosses zero about 1320 times a second.
	const double seconds = static_cast<double>(buffer->numFrames()) / buffer->sampleRate;
	EXPECT_NEAR(crossings / seconds, 1320.0, 60.0);
}

TEST_F(Placeholders, TheFontRendersGlyphs) {
	ASSERT_NE(Scenario::defaultFont, nullptr);
	Font* font = Scenario::defaultFont->font;
	ASSERT_NE(font->face, nullptr);
	EXPECT_STREQ(font->face->family_name, "Open Sans");
	EXPECT_EQ(font->sizeUnit, Font::PERCENT);
	EXPECT_EQ(font->size, 5.0f);
	Glyph* glyph = font->getGlyphForChar(L'A');
	ASSERT_NE(glyph, nullptr);
	ASSERT_NE(glyph->texture, nullptr);
	// 5 % of 1000 pixels: a capital of a few dozen pixels with fully covered pixels in it.
	EXPECT_GT(glyph->texture->width, 20);
	EXPECT_GT(glyph->texture->height, 20);
	ASSERT_NE(glyph->texture->data, nullptr);
	const uint8_t* first = glyph->texture->data;
	EXPECT_EQ(*std::max_element(first, first + glyph->texture->numBytes), 255);
}

TEST_F(Placeholders, TheMeshHasNormalsAndTextureCoordinates) {
	ASSERT_NE(Scenario::defaultMesh, nullptr);
	ASSERT_EQ(Scenario::defaultMesh->meshes.size(), 1u);
	TriMesh* mesh = Scenario::defaultMesh->meshes[0];
	EXPECT_TRUE(mesh->loaded);
	// Two boxes of six four-cornered faces, two triangles each.
	EXPECT_EQ(mesh->indices.size(), 2u * 6u * 2u * 3u);
	for (const Vertex& v : mesh->vertices) {
		EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-3f);
		EXPECT_TRUE(v.u == 0.0f || v.u == 1.0f);
		EXPECT_TRUE(v.v == 0.0f || v.v == 1.0f);
	}
}

TEST_F(Placeholders, AnAbsentTextureIsDrawnAsThePlaceholderPicture) {
	AssetTexture* asset = Scenario::lookupTexture("absent");
	ASSERT_EQ(asset, Scenario::defaultTexture);
	const Picture picture = decodePicture();
	ASSERT_EQ(picture.width, 128);

	const std::vector<uint8_t> drawn = contenttest::drawTexture(asset->texture, WIDTH, HEIGHT);
	expectNoGLError("draw");
	int mismatches = 0;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			// Each window pixel covers 2 x 2 texels of one flat 8 x 8 block; row 0 is at the top.
			const Pixel expected = picture.at(2 * x, 126 - 2 * y);
			const uint8_t* got = &drawn[(static_cast<size_t>(y) * WIDTH + x) * 4];
			if (!near({got[0], got[1], got[2], 255}, expected, 0)) {
				++mismatches;
			}
		}
	}
	EXPECT_EQ(mismatches, 0);
	// The mark at the top left of the window, as in the picture (origin bottom-left).
	const auto topLeft = pixel(10, 53);
	EXPECT_TRUE(near({topLeft[0], topLeft[1], topLeft[2], 255}, WHITE, 8));
	const auto bottomLeft = pixel(10, 3);
	EXPECT_TRUE(near({bottomLeft[0], bottomLeft[1], bottomLeft[2], 255}, MAGENTA, 8));
}
