// The six asset types: what each entry's keys build, source paths and placeholders, and the
// texture sampler's definition file.

#include "ContentGLTest.h"
#include "ContentSupport.h"
#include "JsonText.h"
#include "LogCapture.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "content/AssetAudio.h"
#include "content/AssetConversation.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetRegistry.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/Conversation.h"
#include "core/Engine.h"
#include "render/Font.h"
#include "render/TextureSampler.h"
#include "render/Texture_NineSliced.h"
#include "render/TriMesh.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

using contenttest::writePng;

namespace {

const std::string PLACEHOLDER_SOUND = "assets/engine basics/SCENE.ogg";

// Built through the registry, as the catalogue does; null when it refused the entry.
template <typename AssetType>
AssetType* build(const std::string& entry) {
	// Parses the entry text and hands it to the registry with no scenario.
	Asset* asset = createAsset(parseJsonText(entry), nullptr);
	// A null result, or an asset of another type, fails the test and is deleted here. Callers get
	// either null or an asset they must delete.
	auto* typed = dynamic_cast<AssetType*>(asset);
	EXPECT_NE(typed, nullptr) << entry;
	if (typed == nullptr) {
		delete asset;
	}
	return typed;
}

// A font entry for the packaged Open Sans with the given JSON as its size.
std::string openSansSized(const std::string& size) {
	// size is spliced in as raw JSON: pass "24" for a JSON number and "\"24\"" for a JSON string.
	return "{\"type\": \"font\", \"src\": \"../engine basics/OpenSans-Regular.ttf\", \"size\": " + size + "}";
}

using AssetTypes = ContentGLTest;

} // namespace

TEST_F(AssetTypes, TextureEntriesGiveTheirPathFlagsAndClass) {
	struct Case {
		const char* entry;
		const char* src;
		bool nineSliced;
		bool generateMipmaps;
		std::vector<std::string> warnings;
	};
	// src is joined under assets/textures/. A missing src and the literal NO_TEXTURE both take the
	// default image and log the same warning. nineSliced picks Texture_NineSliced, and
	// generateMipmaps defaults to true.
	const Case cases[] = {
		{"{\"type\": \"texture\", \"src\": \"road.png\"}", "assets/textures/road.png", false, true, {}},
		// Joined as written: the ".." stays in the path.
		{"{\"type\": \"texture\", \"src\": \"../x.png\"}", "assets/textures/../x.png", false, true, {}},
		{"{\"type\": \"texture\", \"src\": \"ui.png\", \"nineSliced\": true, \"generateMipmaps\": false}",
			"assets/textures/ui.png", true, false, {}},
		{"{\"type\": \"texture\"}", "assets/engine basics/img_zelbrin.jpg", false, true,
			{"Loaded texture without a src: Zelbrin substitution in effect."}},
		{"{\"type\": \"texture\", \"src\": \"NO_TEXTURE\"}", "assets/engine basics/img_zelbrin.jpg", false, true,
			{"Loaded texture without a src: Zelbrin substitution in effect."}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		LogCapture log;
		auto* asset = build<AssetTexture>(c.entry);
		ASSERT_NE(asset, nullptr);
		ASSERT_NE(asset->texture, nullptr);
		EXPECT_EQ(asset->texture->src, c.src);
		EXPECT_EQ(dynamic_cast<Texture_NineSliced*>(asset->texture) != nullptr, c.nineSliced);
		EXPECT_EQ(asset->texture->generateMipmaps, c.generateMipmaps);
		// storeData set and autoRelease cleared hold in every case, whatever flags the entry sets.
		EXPECT_TRUE(asset->texture->storeData);
		EXPECT_FALSE(asset->texture->autoRelease);
		EXPECT_FALSE(asset->texture->loaded) << "textures wait for the catalogue's load";
		EXPECT_EQ(log.of(LogLevel::Warning), c.warnings);
		delete asset;
	}
}

TEST_F(AssetTypes, TextureLoadsAndUnloadsItsImageOnce) {
	// A 1x1 red RGBA image, so load has a real file under assets/textures/.
	writePng("assets/textures/red.png", 1, 1, {255, 0, 0, 255});
	auto* asset = build<AssetTexture>("{\"type\": \"texture\", \"src\": \"red.png\"}");
	ASSERT_NE(asset, nullptr);
	asset->load();
	EXPECT_TRUE(asset->loaded);
	EXPECT_TRUE(asset->texture->loaded);
	const GLuint id = asset->texture->textureId;
	EXPECT_TRUE(glIsTexture(id));
	// load on an already loaded asset must not rebuild; the GL texture name stays the same.
	asset->load();
	EXPECT_EQ(asset->texture->textureId, id) << "a second load builds nothing";
	// unload frees the GL texture, so glIsTexture turns false.
	asset->unload();
	EXPECT_FALSE(asset->texture->loaded);
	EXPECT_FALSE(glIsTexture(id));
	delete asset;
}

TEST_F(AssetTypes, TextureSamplerIsLoadedAtConstructionFromItsDefinition) {
	// Definition keys: t is the image, relative to the definition's folder. u, v, w and h become
	// the sampler's u, v, width and height.
	folder->write("assets/textures/sheets/a.def", "{\"t\": \"pic.png\", \"u\": 1, \"v\": 0.5, \"w\": 2, \"h\": 1}");
	writePng("assets/textures/sheets/pic.png", 4, 2, std::vector<uint8_t>(4 * 2 * 4, 200));
	// Starts with a // comment line, which the definition reader accepts.
	folder->write("assets/textures/sheets/only-t.def", "// comments are allowed\n{\"t\": \"pic.png\"}");

	LogCapture log;
	auto* asset = build<AssetTextureSampler>("{\"type\": \"textureSampler\", \"src\": \"sheets/a.def\"}");
	ASSERT_NE(asset, nullptr);
	ASSERT_NE(asset->sampler, nullptr);
	// The sampler and its 4x2 texture are loaded while the asset is built, unlike a plain texture
	// asset.
	EXPECT_TRUE(asset->sampler->loaded);
	EXPECT_FALSE(asset->loaded) << "the asset's own flag waits for the catalogue";
	ASSERT_NE(asset->sampler->texture, nullptr);
	EXPECT_EQ(asset->sampler->texture->src, "assets/textures/sheets/pic.png");
	EXPECT_TRUE(asset->sampler->texture->loaded);
	EXPECT_EQ(asset->sampler->texture->width, 4);
	EXPECT_EQ(asset->sampler->texture->referenceCount, 1) << "held by the sampler alone";
	EXPECT_EQ(asset->sampler->u, 1.0f);
	EXPECT_EQ(asset->sampler->v, 0.5f);
	EXPECT_EQ(asset->sampler->width, 2.0f);
	EXPECT_EQ(asset->sampler->height, 1.0f);
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	delete asset;

	asset = build<AssetTextureSampler>("{\"type\": \"textureSampler\", \"src\": \"sheets/only-t.def\"}");
	ASSERT_NE(asset, nullptr);
	ASSERT_NE(asset->sampler, nullptr);
	// With only t given, u and v default to 0 and width and height to 256.
	EXPECT_EQ(asset->sampler->u, 0.0f);
	EXPECT_EQ(asset->sampler->v, 0.0f);
	EXPECT_EQ(asset->sampler->width, 256.0f);
	EXPECT_EQ(asset->sampler->height, 256.0f);
	delete asset;
}

TEST_F(AssetTypes, TextureSamplerDefinitionPaths) {
	TextureSamplerDefinition definition;
	std::string problem;
	ASSERT_TRUE(parseTextureSamplerDefinition("{}", "assets/textures/sheets/a.def", definition, problem));
	// The default image is looked for under the definition's folder, too.
	EXPECT_EQ(definition.imagePath, "assets/textures/sheets/assets/engine basics/img_zelbrin.jpg");
	// A backslash in the definition path still splits off the folder, and the joined path uses
	// "/": "sheets\\a.def" gives "sheets/b.png".
	ASSERT_TRUE(parseTextureSamplerDefinition("{\"t\": \"b.png\"}", "sheets\\a.def", definition, problem));
	EXPECT_EQ(definition.imagePath, "sheets/b.png");
	ASSERT_TRUE(parseTextureSamplerDefinition("{\"t\": \"b.png\"}", "a.def", definition, problem));
	EXPECT_EQ(definition.imagePath, "a.def/b.png") << "no separator: the whole path is the folder";
}

TEST_F(AssetTypes, MalformedSamplerDefinitionWarnsWithTheReadersMessagesAndBuildsNothing) {
	const struct {
		std::string text;
		const char* reason;
	} cases[] = {
		{"{\"t\": ", "* Line 1, Column 7\n  Syntax error: value, object or array expected."},
		{std::string(100000, '['), "Exceeded stackLimit in readValue()."},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.reason);
		folder->write("assets/textures/bad.def", c.text);
		LogCapture log;
		auto* asset = build<AssetTextureSampler>("{\"type\": \"textureSampler\", \"src\": \"bad.def\"}");
		ASSERT_NE(asset, nullptr) << "the asset stays in the catalogue";
		EXPECT_EQ(asset->sampler, nullptr);
		// The warning is a fixed prefix, then the quoted definition path, then the JSON reader's
		// own message word for word.
		EXPECT_EQ(log.of(LogLevel::Warning),
			(std::vector<std::string>{std::string("JSON parse failed: \"assets/textures/bad.def\": ") + c.reason}));
		// Even without a sampler the asset is kept, and load and unload still set and clear its
		// loaded flag.
		asset->load();
		EXPECT_TRUE(asset->loaded);
		asset->unload();
		EXPECT_FALSE(asset->loaded);
		delete asset;
	}
}

TEST_F(AssetTypes, SamplerWithoutSourceUsesThePlaceholderDefinition) {
	LogCapture log;
	// With no src the default definition is used: one warning, no error, and a default image 128
	// pixels wide.
	auto* asset = build<AssetTextureSampler>("{\"type\": \"textureSampler\"}");
	ASSERT_NE(asset, nullptr);
	EXPECT_EQ(log.of(LogLevel::Warning),
		(std::vector<std::string>{"Could not parse texture sampler definition, using zelbrin default"}));
	ASSERT_NE(asset->sampler, nullptr);
	EXPECT_EQ(asset->sampler->texture->src, "assets/engine basics/img_zelbrin.jpg");
	EXPECT_EQ(asset->sampler->texture->width, 128);
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
	delete asset;
}

TEST_F(AssetTypes, AudioEntriesBuildSimpleOrStreamedSounds) {
	LogCapture log;
	// stream true builds an OpenAL_SoundStream with 4410 samples per chunk and 4 buffers. When
	// their keys are absent, category is "other" and the sound is not positional.
	auto* streamed = build<AssetAudio>("{\"type\": \"audio\", \"src\": \"../engine basics/SCENE.ogg\", \"stream\": true}");
	ASSERT_NE(streamed, nullptr);
	auto* stream = dynamic_cast<OpenAL_SoundStream*>(streamed->sound);
	ASSERT_NE(stream, nullptr);
	EXPECT_EQ(stream->samplesPerChunk, 4410);
	EXPECT_EQ(stream->numBuffers, 4);
	EXPECT_EQ(stream->category, "other");
	EXPECT_FALSE(stream->source->positional);
	EXPECT_GT(stream->file()->numSamples, 0) << "the file under assets/audio/../engine basics was decoded";

	// Without stream the whole file goes into one OpenAL_SoundSimple. Here positional and category
	// are taken from the entry, and the sound is not auto-released.
	auto* simple = build<AssetAudio>(
		"{\"type\": \"audio\", \"src\": \"../engine basics/SCENE.ogg\", \"positional\": true, \"category\": \"music\"}");
	ASSERT_NE(simple, nullptr);
	auto* whole = dynamic_cast<OpenAL_SoundSimple*>(simple->sound);
	ASSERT_NE(whole, nullptr);
	EXPECT_EQ(whole->category, "music");
	EXPECT_TRUE(whole->source->positional);
	EXPECT_FALSE(whole->autoRelease);
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());

	// No src: one warning, and the substitute sound is still decoded into a non-empty buffer.
	auto* placeholder = build<AssetAudio>("{\"type\": \"audio\"}");
	ASSERT_NE(placeholder, nullptr);
	EXPECT_EQ(log.of(LogLevel::Warning),
		(std::vector<std::string>{"Loaded audio without a src: SCENE substitution in effect."}));
	EXPECT_GT(placeholder->sound->source->buffer->numSamples, 0);
	delete placeholder;
	delete simple;
	delete streamed;
}

TEST(FontSizeText, UnitsAndNumbers) {
	struct Case {
		const char* text;
		float size;
		int32_t unit;
		bool converted;
	};
	// Traces: "123" keeps "1" as the number with "23" as an unknown unit read as points, so it
	// gives 1 point. "1e99px" overflows a float and falls back to 5 percent with converted false.
	const Case cases[] = {
		{"12px", 12.0f, Font::PIXELS, true},
		{"20%", 20.0f, Font::PERCENT, true},
		{"12PT", 12.0f, Font::POINTS, true},
		{"12pt", 12.0f, Font::POINTS, true},
		// Any last two characters are the unit.
		{"123", 1.0f, Font::POINTS, true},
		{"5", 5.0f, Font::POINTS, true},
		{"5%", 5.0f, Font::PERCENT, true},
		{"2.5px", 2.5f, Font::PIXELS, true},
		// Nothing left to convert: the default 5 % instead of an exception.
		{"24", 5.0f, Font::PERCENT, false},
		{"px", 5.0f, Font::PERCENT, false},
		{"big%", 5.0f, Font::PERCENT, false},
		{"1e99px", 5.0f, Font::PERCENT, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		const FontSize size = parseFontSize(c.text);
		EXPECT_EQ(size.size, c.size);
		EXPECT_EQ(size.unit, c.unit);
		EXPECT_EQ(size.converted, c.converted);
	}
}

TEST_F(AssetTypes, FontEntriesGiveSizeUnitAndFiltering) {
	struct Case {
		std::string entry;
		float size;
		int32_t unit;
		bool antiAliased;
		std::vector<std::string> warnings;
	};
	// A JSON number is points whatever its form. A JSON string goes through parseFontSize and
	// warns when it yields no number. A missing size means 5 percent, a missing antiAliased means
	// false, and a missing src still opens a face but warns.
	const Case cases[] = {
		{"{\"type\": \"font\", \"src\": \"../engine basics/OpenSans-Regular.ttf\", \"size\": \"12px\", \"antiAliased\": true}",
			12.0f, Font::PIXELS, true, {}},
		{"{\"type\": \"font\", \"src\": \"../engine basics/OpenSans-Regular.ttf\"}", 5.0f, Font::PERCENT, false, {}},
		// A JSON number reads alike whether it is written with a fraction or not; text keeps its
		// unit rules, so "24" (its two digits taken as the unit) holds no number.
		{openSansSized("24"), 24.0f, Font::POINTS, false, {}},
		{openSansSized("24.0"), 24.0f, Font::POINTS, false, {}},
		{openSansSized("123"), 123.0f, Font::POINTS, false, {}},
		{openSansSized("123.0"), 123.0f, Font::POINTS, false, {}},
		{openSansSized("24.5"), 24.5f, Font::POINTS, false, {}},
		{openSansSized("\"24pt\""), 24.0f, Font::POINTS, false, {}},
		{openSansSized("\"24px\""), 24.0f, Font::PIXELS, false, {}},
		{openSansSized("\"24%\""), 24.0f, Font::PERCENT, false, {}},
		{openSansSized("\"24\""), 5.0f, Font::PERCENT, false,
			{"Font size \"24\" holds no number: using the default 5%."}},
		{openSansSized("\"big\""), 5.0f, Font::PERCENT, false,
			{"Font size \"big\" holds no number: using the default 5%."}},
		{"{\"type\": \"font\", \"size\": \"20%\"}", 20.0f, Font::PERCENT, false,
			{"Loaded font without a src: Open Sans substitution in effect."}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		LogCapture log;
		auto* asset = build<AssetFont>(c.entry);
		ASSERT_NE(asset, nullptr);
		ASSERT_NE(asset->font, nullptr);
		EXPECT_NE(asset->font->face, nullptr) << "the face opened";
		EXPECT_EQ(asset->font->size, c.size);
		EXPECT_EQ(asset->font->sizeUnit, c.unit);
		EXPECT_EQ(asset->font->antiAliased, c.antiAliased);
		EXPECT_FALSE(asset->font->autoRelease);
		EXPECT_EQ(log.of(LogLevel::Warning), c.warnings);
		EXPECT_TRUE(log.of(LogLevel::Error).empty());
		delete asset;
	}
}

// A JSON number is that many points, fraction and all, and is brought into range as any size:
// here from 1 point to 450 points (600 pixels at 96 dpi).
TEST_F(AssetTypes, FontSizeWrittenAsANumberIsThatManyPoints) {
	// Pixels follow points × 96 / 72 at the nearest whole pixel: 12 pt is 16 px, 12.5 pt is 16.67
	// so 17, and 10.75 pt is 14.33 so 14. Below 1 px, 0.5 pt (0.67 px) and -3 pt become 1 pt (1.33
	// so 1 px).
	const struct {
		const char* size;
		float points;
		FT_UShort pixels;
		const char* warning;
	} cases[] = {
		{"12.5", 12.5f, 17, nullptr},
		{"12", 12.0f, 16, nullptr},
		{"10.75", 10.75f, 14, nullptr},
		{"0.5", 0.5f, 1, "size 0.5pt is out of range (1 to 600 pixels in this window); using 1pt"},
		{"1e20", 1e20f, 600, "size 1e+20pt is out of range (1 to 600 pixels in this window); using 450pt"},
		{"-3", -3.0f, 1, "size -3pt is out of range (1 to 600 pixels in this window); using 1pt"},
		// Beyond a float: the largest one, then clamped as any.
		{"1e300", std::numeric_limits<float>::max(), 600,
			"size 3.40282e+38pt is out of range (1 to 600 pixels in this window); using 450pt"},
	};
	// The window is stubbed at 800 by 600, and the warnings give 600 pixels as the upper bound,
	// matching the stubbed height.
	setWindowSizeSource([](int* width, int* height) {
		*width = 800;
		*height = 600;
	});
	for (const auto& c : cases) {
		SCOPED_TRACE(c.size);
		LogCapture log;
		auto* asset = build<AssetFont>(openSansSized(c.size));
		ASSERT_NE(asset, nullptr);
		ASSERT_NE(asset->font->face, nullptr);
		// size keeps the value from the entry even when clamped; only the pixel size and the
		// warning show the clamp.
		EXPECT_EQ(asset->font->size, c.points);
		EXPECT_EQ(asset->font->sizeUnit, Font::POINTS);
		// The face's pixel size is checked after a glyph load, where y_ppem shows the size that
		// was applied.
		asset->font->loadGlyph(L'X');
		EXPECT_EQ(asset->font->face->size->metrics.y_ppem, c.pixels);
		const std::vector<std::string> warnings = log.of(LogLevel::Warning);
		if (c.warning == nullptr) {
			EXPECT_TRUE(warnings.empty());
		} else {
			// The warning starts with the font's name and a colon.
			EXPECT_EQ(warnings, std::vector<std::string>{asset->font->name + ": " + c.warning});
		}
		delete asset;
	}
	// An empty function resets the window-size source, so later tests do not see this 800 by 600
	// stub.
	setWindowSizeSource({});
}

TEST_F(AssetTypes, MeshWithoutSourceIsTheTriangulatedCube) {
	LogCapture log;
	// No src gives the cube: 6 faces × 2 triangles × 3 = 36 vertices drawn as GL_TRIANGLES, with a
	// warning.
	auto* asset = build<AssetMesh>("{\"type\": \"mesh\", \"id\": \"box\"}");
	ASSERT_NE(asset, nullptr);
	EXPECT_EQ(log.of(LogLevel::Warning), (std::vector<std::string>{"Loaded mesh without a src: Cube substitution in effect."}));
	ASSERT_EQ(asset->meshes.size(), 1u);
	EXPECT_EQ(asset->meshes[0]->vertices.size(), 36u);
	EXPECT_EQ(asset->meshes[0]->drawMode, static_cast<GLenum>(GL_TRIANGLES));
	EXPECT_FALSE(asset->meshes[0]->autoRelease);
	for (const Vertex& v : asset->meshes[0]->vertices) {
		EXPECT_EQ(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 0.5f) << "on the surface of the unit cube";
	}
	// load, unload, load: unload clears each mesh's loaded flag and the second load sets it again.
	asset->load();
	asset->unload();
	EXPECT_FALSE(asset->meshes[0]->loaded);
	asset->load();
	EXPECT_TRUE(asset->meshes[0]->loaded);
	delete asset;
}

TEST_F(AssetTypes, MeshFromAnObjFileKeepsItsShapesInFileOrder) {
	// Two objects, a triangle and a quad. The quad is split into two triangles, so they get 3 and
	// 6 indices, kept in file order under their o names.
	folder->write("assets/meshes/two.obj",
		"o first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\no second\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\nf 4 5 6 7\n");
	auto* asset = build<AssetMesh>("{\"type\": \"mesh\", \"src\": \"two.obj\"}");
	ASSERT_NE(asset, nullptr);
	ASSERT_EQ(asset->meshes.size(), 2u);
	EXPECT_EQ(asset->meshes[0]->name, "first");
	EXPECT_EQ(asset->meshes[0]->indices.size(), 3u);
	EXPECT_EQ(asset->meshes[1]->name, "second");
	EXPECT_EQ(asset->meshes[1]->indices.size(), 6u);
	delete asset;
}

TEST_F(AssetTypes, MeshFileWithoutFacesFallsBackToTheCube) {
	// Vertices but no f lines: treated like a missing src, with a warning that names the full
	// path.
	folder->write("assets/meshes/points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
	LogCapture log;
	auto* asset = build<AssetMesh>("{\"type\": \"mesh\", \"src\": \"points.obj\"}");
	ASSERT_NE(asset, nullptr);
	EXPECT_EQ(log.of(LogLevel::Warning),
		(std::vector<std::string>{"Mesh \"assets/meshes/points.obj\" has no faces: Cube substitution in effect."}));
	ASSERT_EQ(asset->meshes.size(), 1u);
	EXPECT_EQ(asset->meshes[0]->vertices.size(), 36u);
	delete asset;
}

TEST_F(AssetTypes, ConversationEntryNeedsNoSource) {
	LogCapture log;
	// A conversation takes its id from the entry and needs no file, so there is no warning. load
	// and unload set and clear the asset's flag.
	auto* asset = build<AssetConversation>("{\"type\": \"conversation\", \"id\": \"hello\"}");
	ASSERT_NE(asset, nullptr);
	ASSERT_NE(asset->conversation, nullptr);
	EXPECT_EQ(asset->conversation->id, "hello");
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	asset->load();
	EXPECT_TRUE(asset->loaded);
	asset->unload();
	EXPECT_FALSE(asset->loaded);
	delete asset;
}
