// The game's shipped content, read from the repo as the program reads it.
#include "Compare.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "Phrases.h"
#include "RepoRootGLTest.h"
#include "TestTextures.h"
#include "core/FileUtils.h"
#include "render/RenderSurface.h"
#include "render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Paths are joined onto FERN_SOURCE_DIR, so the repo's files are read whatever the working folder
// is.
std::string repoFile(const std::string& name) {
	return std::string(FERN_SOURCE_DIR) + "/" + name;
}

} // namespace

TEST(GameContent, CatalogueHoldsEveryIdTheGameAsksForWithItsFile) {
	const Json::Value root = parseJsonText(readWholeFile(repoFile("assets/scenario.json")));
	// Keyed by type and id together, because one id such as "road" is both a texture and a mesh. A
	// repeated pair in the file keeps only its last entry.
	std::map<std::pair<std::string, std::string>, Json::Value> entries;
	for (const Json::Value& entry : root["assets"]) {
		entries[{entry["type"].asString(), entry["id"].asString()}] = entry;
	}
	const std::map<std::string, std::string> folders = {
		{"texture", "assets/textures/"}, {"mesh", "assets/meshes/"}, {"audio", "assets/audio/"}, {"font", "assets/fonts/"}};
	std::vector<std::pair<std::string, std::string>> wanted = {
		{"texture", "road"}, {"texture", "tree"}, {"texture", "dash"}, {"texture", "wheel"}, {"texture", "dash-mask"},
		{"texture", "MENU"}, {"texture", "CLICK"}, {"texture", "ENDING"}, {"mesh", "road"}, {"mesh", "tree"},
		{"mesh", "car"}, {"audio", "BGM"}, {"audio", "bam"}, {"audio", "boop"}, {"font", "font"}};
	// Four health icons 0 to 3 and five speed icons 0 to 4, the five that speedIconIndex chooses
	// between.
	for (int i = 0; i <= 3; ++i) {
		wanted.push_back({"texture", "health_" + std::to_string(i)});
	}
	for (int i = 0; i <= 4; ++i) {
		wanted.push_back({"texture", "speed_" + std::to_string(i)});
	}
	for (const auto& key : wanted) {
		auto found = entries.find(key);
		ASSERT_NE(found, entries.end()) << key.first << " \"" << key.second << "\"";
		// Each src is relative to the folder of its type, for example a mesh src under
		// assets/meshes/.
		const std::string path = repoFile(folders.at(key.first) + found->second["src"].asString());
		EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
	}
	// With every wanted pair found, equal sizes mean the catalogue holds no entry beyond them.
	EXPECT_EQ(entries.size(), wanted.size());
	// The music is one simple sound, looped by the game; none of the sounds is streamed.
	for (const char* id : {"BGM", "bam", "boop"}) {
		// The pair is sure to exist after the asserts above, so operator[] inserts nothing. get
		// treats a missing "stream" as false.
		const Json::Value& sound = entries[std::make_pair(std::string("audio"), std::string(id))];
		EXPECT_FALSE(sound.get("stream", false).asBool()) << id;
	}
	EXPECT_TRUE(std::filesystem::is_regular_file(repoFile("assets/fonts/DejaVuSans-Bold.LICENSE")));
}

TEST(GameContent, MeshesCarryNormalsAndTextureCoordinatesAndNoMaterials) {
	for (const char* name : {"road", "tree", "car"}) {
		SCOPED_TRACE(name);
		std::ifstream file(repoFile(std::string("assets/meshes/") + name + ".obj"));
		ASSERT_TRUE(file.is_open());
		int positions = 0, uvs = 0, normals = 0, faces = 0;
		std::string line;
		while (std::getline(file, line)) {
			std::istringstream words(line);
			std::string kind;
			words >> kind;
			EXPECT_NE(kind, "mtllib");
			EXPECT_NE(kind, "usemtl");
			// Only an exact "v" counts as a position, so "vt" and "vn" lines are not counted
			// twice.
			positions += kind == "v";
			uvs += kind == "vt";
			normals += kind == "vn";
			if (kind == "f") {
				++faces;
				std::string corner;
				while (words >> corner) {
					// position/uv/normal on every corner
					EXPECT_EQ(std::count(corner.begin(), corner.end(), '/'), 2) << line;
					// An empty middle field, "i//k", would be a corner without a texture
					// coordinate even though it has two slashes.
					EXPECT_EQ(corner.find("//"), std::string::npos) << line;
				}
			}
		}
		EXPECT_GT(faces, 0);
		EXPECT_GT(uvs, 0);
		EXPECT_GT(normals, 0);
		EXPECT_GT(positions, 0);
	}
}

// The road is a unit square on the ground, centred on the origin, made of strips that each show
// one band of the road picture; v runs along z at one rate everywhere, so the scrolling moves the
// whole surface alike.
TEST(GameContent, RoadCoversAUnitSquareOnTheGroundWithVAlongZ) {
	std::ifstream file(repoFile("assets/meshes/road.obj"));
	std::vector<std::array<double, 3>> positions;
	std::vector<std::array<double, 2>> uvs;
	double area = 0;
	std::string line;
	while (std::getline(file, line)) {
		std::istringstream words(line);
		std::string kind;
		words >> kind;
		if (kind == "v") {
			std::array<double, 3> p{};
			words >> p[0] >> p[1] >> p[2];
			positions.push_back(p);
		} else if (kind == "vt") {
			std::array<double, 2> t{};
			words >> t[0] >> t[1];
			uvs.push_back(t);
		} else if (kind == "f") {
			// Corners "i/i/i", counted from 1: the area the triangle covers on the ground.
			std::array<std::array<double, 3>, 3> corner{};
			std::string text;
			for (auto& c : corner) {
				words >> text;
				// std::stoi stops at the first '/', so only the position index is used; it is
				// 1-based, hence the - 1.
				c = positions.at(static_cast<size_t>(std::stoi(text) - 1));
			}
			// Half the absolute cross product of two edges in x and z gives the triangle's area
			// projected onto the ground.
			area += std::fabs((corner[1][0] - corner[0][0]) * (corner[2][2] - corner[0][2])
				- (corner[2][0] - corner[0][0]) * (corner[1][2] - corner[0][2])) / 2;
		}
	}
	// Positions and uvs are paired by index, so the file must hold one uv per position, listed in
	// the same order.
	ASSERT_EQ(positions.size(), uvs.size());
	ASSERT_FALSE(positions.empty());
	// Starting low at 1 and high at -1 lets any coordinate inside the square replace them. axis *
	// 2 picks x (0) and z (2).
	std::array<double, 2> low{1, 1};
	std::array<double, 2> high{-1, -1};
	for (size_t i = 0; i < positions.size(); ++i) {
		EXPECT_EQ(positions[i][1], 0.0);
		// v = z + 0.5 runs from 0 at z = -0.5 to 1 at z = 0.5. u stays strictly inside 0 to 1.
		EXPECT_NEAR(uvs[i][1], positions[i][2] + 0.5, 1e-5);
		EXPECT_GT(uvs[i][0], 0.0);
		EXPECT_LT(uvs[i][0], 1.0);
		for (int axis : {0, 1}) {
			low[axis] = std::min(low[axis], positions[i][axis * 2]);
			high[axis] = std::max(high[axis], positions[i][axis * 2]);
		}
	}
	EXPECT_EQ(low, (std::array<double, 2>{-0.5, -0.5}));
	EXPECT_EQ(high, (std::array<double, 2>{0.5, 0.5}));
	// A total area of 1 within these ±0.5 bounds equals the area of the square.
	EXPECT_NEAR(area, 1.0, 1e-4) << "the strips cover the square once";
}

TEST(GameContent, PhraseFileGivesLongPlainPhrasesWithNoTagLeft) {
	std::filesystem::path previous = std::filesystem::current_path();
	// Phrases reads its file from a relative path, so the test runs in the source folder and goes
	// back afterwards.
	std::filesystem::current_path(FERN_SOURCE_DIR);
	LogCapture log;
	{
		Phrases phrases;
		std::vector<std::wstring> lines = {phrases.getFirstLine()};
		for (int i = 0; i < 60; ++i) {
			lines.push_back(phrases.getPhrase());
		}
		for (const std::wstring& line : lines) {
			// The ticker boops on a sixteenth character, so each line needs at least 16. Only
			// printable ASCII from 0x20 to 0x7E may appear.
			EXPECT_GE(line.size(), 16u);
			EXPECT_EQ(line.find(L'*'), std::wstring::npos);
			for (wchar_t c : line) {
				EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
			}
		}
	}
	std::filesystem::current_path(previous);
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
}

class SurfaceShaderTest : public RepoRootGLTest {};

// The surface shader shows the picture texel for texel and opaque: the road scene draws its own
// night into the picture, so whatever the picture's alpha, the screen shows its colour.
TEST_F(SurfaceShaderTest, ShowsThePictureAsItIsAndOpaque) {
	LogCapture log;
	auto* shader = new Shader("assets/RenderSurface_1", false, true);
	// The extra reference lets the release below drop the shader once the surface, scoped inside,
	// has gone.
	++shader->referenceCount;
	{
		RenderSurface surface(shader, false);
		// Nearest filtering gives each screen quadrant exactly one texel, with no blending across
		// them.
		surface.minFilter = GL_NEAREST;
		surface.magFilter = GL_NEAREST;
		ASSERT_GT(shader->programId, 0) << "the surface shader did not build";

		// 2 x 2, bottom row first: opaque red, half-clear green; clear blue-grey, opaque white.
		const std::vector<uint8_t> texels = {255, 0, 0, 255, 0, 200, 0, 128, 40, 60, 90, 0, 255, 255, 255, 255};
		ProgrammaticTexture* texture = memoryTexture(2, 2, 4, texels);
		glViewport(0, 0, WIDTH, HEIGHT);
		// A magenta clear with zero alpha shows through wherever the picture is not drawn opaque.
		glClearColor(1, 0, 1, 0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		surface.render(texture->textureId);

		// The order matches the texels, bottom row first: texel i fills quadrant (x, y).
		const int quadrants[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
		for (int i = 0; i < 4; ++i) {
			const int x0 = quadrants[i][0] * WIDTH / 2;
			const int y0 = quadrants[i][1] * HEIGHT / 2;
			const Pixel expected{texels[i * 4], texels[i * 4 + 1], texels[i * 4 + 2], 255};
			// Two opposite corners of each quadrant are checked with zero tolerance. Alpha 255 is
			// expected even where the texel's alpha is 128 or 0.
			for (auto [x, y] : {std::pair{x0, y0}, std::pair{x0 + WIDTH / 2 - 1, y0 + HEIGHT / 2 - 1}}) {
				EXPECT_TRUE(near(pixel(x, y), expected, 0)) << "texel " << i << " at " << x << ", " << y;
			}
		}
		delete texture;
	}
	NodeResource::release(shader);
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
}
