/*
 * Checks that a TextureSampler holds one reference on its texture, records its rectangle, and
 * passes load and unload through to that texture. Before each test, setUpGL writes a fresh 4x4
 * RGBA PNG into a temporary folder. CountedTexture bumps a local counter when it is destroyed, so
 * a test can see whether releasing the sampler also deleted the texture.
 */
#include "GLTest.h"
#include "TempDir.h"
#include "TextureImages.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"

using namespace textest;

namespace {

class TextureSamplerTest : public GLTest {
protected:
	TempDir dir;
	std::string path;

	void setUpGL() override {
		path = dir.file("sheet.png");
		// This is the seed-0 pattern that texels() must read back after a load.
		writePng(path, 4, 4, 4, pattern(4, 4, 4));
	}
};

} // namespace

TEST_F(TextureSamplerTest, HoldsOneReferenceAndItsRectangle) {
	int deletions = 0;
	auto* texture = new CountedTexture(path, true, &deletions);
	auto* sampler = new TextureSampler(texture, 0.25f, 0.5f, 16.0f, 8.0f);
	EXPECT_EQ(sampler->texture, texture);
	EXPECT_EQ(texture->referenceCount, 1);
	EXPECT_FLOAT_EQ(sampler->u, 0.25f);
	EXPECT_FLOAT_EQ(sampler->v, 0.5f);
	EXPECT_FLOAT_EQ(sampler->width, 16.0f);
	EXPECT_FLOAT_EQ(sampler->height, 8.0f);
	EXPECT_TRUE(sampler->autoRelease);
	EXPECT_FALSE(texture->loaded) << "nothing is loaded at construction";

	// The sampler is auto-released; it lets go of the texture, which goes with its last holder.
	NodeResource::release(sampler);
	EXPECT_EQ(deletions, 1);
}

TEST_F(TextureSamplerTest, SharedTextureOutlivesTheSamplerWhileOthersHoldIt) {
	for (bool autoRelease : {true, false}) {
		SCOPED_TRACE(autoRelease);
		int deletions = 0;
		auto* texture = new CountedTexture(path, autoRelease, &deletions);
		++texture->referenceCount; // another holder, a mesh say
		// Deleting the sampler gives up its reference, and the extra holder keeps the count at 1,
		// so the texture survives.
		delete new TextureSampler(texture, 0, 0, 1, 1);
		EXPECT_EQ(deletions, 0);
		EXPECT_EQ(texture->referenceCount, 1);
		NodeResource::release(texture);
		// A texture that is not auto-released outlives its last release, so the test deletes it
		// itself.
		EXPECT_EQ(deletions, autoRelease ? 1 : 0);
		if (!autoRelease) {
			delete texture;
		}
	}
}

TEST_F(TextureSamplerTest, LoadAndUnloadCarryTheTexture) {
	auto* texture = new Texture(path, true, true, false);
	TextureSampler* sampler = new TextureSampler(texture, 0, 0, 4, 4);
	sampler->load();
	EXPECT_TRUE(sampler->loaded);
	EXPECT_TRUE(texture->loaded);
	ASSERT_NE(texture->textureId, 0u);
	EXPECT_EQ(texels(texture->textureId, 4, 4, 4), pattern(4, 4, 4));

	sampler->unload();
	EXPECT_FALSE(sampler->loaded);
	EXPECT_FALSE(texture->loaded);
	EXPECT_EQ(texture->textureId, 0u);

	// The second load after an unload has to upload the same 4x4 pixels again.
	sampler->load();
	EXPECT_EQ(texels(texture->textureId, 4, 4, 4), pattern(4, 4, 4));
	delete sampler;
}
