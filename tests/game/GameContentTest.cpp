// The game's shipped content, read from the repo as the program reads it.
#include "LogCapture.h"
#include "Phrases.h"
#include "RepoRootGLTest.h"
#include "core/FileUtils.h"
#include "render/RenderSurface.h"
#include "render/Shader.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string repoFile(const std::string& name) {
	return std::string(FERN_SOURCE_DIR) + "/" + name;
}

Json::Value readJson(const std::string& path) {
	Json::Value root;
	Json::Reader reader;
	EXPECT_TRUE(reader.parse(readWholeFile(path), root)) << reader.getFormattedErrorMessages();
	return root;
}

} // namespace

TEST(GameContent, CatalogueHoldsEveryIdTheGameAsksForWithItsFile) {
	const Json::Value root = readJson(repoFile("assets/scenario.json"));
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
	for (int i = 0; i <= 3; ++i) {
		wanted.push_back({"texture", "health_" + std::to_string(i)});
	}
	for (int i = 0; i <= 4; ++i) {
		wanted.push_back({"texture", "speed_" + std::to_string(i)});
	}
	for (const auto& key : wanted) {
		auto found = entries.find(key);
		ASSERT_NE(found, entries.end()) << key.first << " \"" << key.second << "\"";
		const std::string path = repoFile(folders.at(key.first) + found->second["src"].asString());
		EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
	}
	EXPECT_EQ(entries.size(), wanted.size());
	// The music is one simple sound, looped by the game; none of the sounds is streamed.
	for (const char* id : {"BGM", "bam", "boop"}) {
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
			positions += kind == "v";
			uvs += kind == "vt";
			normals += kind == "vn";
			if (kind == "f") {
				++faces;
				std::string corner;
				while (words >> corner) {
					// position/uv/normal on every corner
					EXPECT_EQ(std::count(corner.begin(), corner.end(), '/'), 2) << line;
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

TEST(GameContent, RoadIsAUnitSquareOnTheGroundWithVAlongZ) {
	std::ifstream file(repoFile("assets/meshes/road.obj"));
	std::vector<std::array<double, 3>> positions;
	std::vector<std::array<double, 2>> uvs;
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
		}
	}
	ASSERT_EQ(positions.size(), uvs.size());
	ASSERT_FALSE(positions.empty());
	for (size_t i = 0; i < positions.size(); ++i) {
		EXPECT_EQ(positions[i][1], 0.0);
		EXPECT_EQ(std::fabs(positions[i][0]), 0.5);
		EXPECT_EQ(std::fabs(positions[i][2]), 0.5);
		EXPECT_EQ(uvs[i][0], positions[i][0] + 0.5);
		EXPECT_EQ(uvs[i][1], positions[i][2] + 0.5);
	}
}

TEST(GameContent, PhraseFileGivesLongPlainPhrasesWithNoTagLeft) {
	std::filesystem::path previous = std::filesystem::current_path();
	std::filesystem::current_path(FERN_SOURCE_DIR);
	LogCapture log;
	{
		Phrases phrases;
		std::vector<std::wstring> lines = {phrases.getFirstLine()};
		for (int i = 0; i < 60; ++i) {
			lines.push_back(phrases.getPhrase());
		}
		for (const std::wstring& line : lines) {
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

// The surface shader shows the picture where the scene drew, and the night where it did not.
TEST_F(SurfaceShaderTest, ShowsThePictureOverTheNight) {
	LogCapture log;
	auto* shader = new Shader("assets/RenderSurface_1", false, true);
	++shader->referenceCount;
	{
		RenderSurface surface(shader, false);
		surface.minFilter = GL_NEAREST;
		surface.magFilter = GL_NEAREST;
		ASSERT_GT(shader->programId, 0) << "the surface shader did not build";
		glUseProgram(static_cast<GLuint>(shader->programId));
		EXPECT_NE(glGetUniformLocation(static_cast<GLuint>(shader->programId), "time"), -1);

		// 1 x 2: an opaque red bottom row, a clear top row.
		const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 0, 0};
		GLuint texture = 0;
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_2D, texture);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
		glViewport(0, 0, WIDTH, HEIGHT);
		glClearColor(1, 1, 1, 1);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		surface.render(texture);

		auto bottom = pixel(WIDTH / 2, HEIGHT / 4);
		EXPECT_EQ(bottom[0], 255);
		EXPECT_EQ(bottom[1], 0);
		EXPECT_EQ(bottom[2], 0);
		// Top of the picture: a dark, blue night sky (stars aside).
		int skyLike = 0;
		for (int x = 0; x < WIDTH; ++x) {
			auto sky = pixel(x, HEIGHT - 2);
			skyLike += sky[2] > sky[0] && sky[0] < 60 && sky[1] < 60;
		}
		EXPECT_GT(skyLike, WIDTH * 3 / 4);
		glDeleteTextures(1, &texture);
	}
	NodeResource::release(shader);
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
}
