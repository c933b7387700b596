#include "LogCapture.h"
#include "MY_ResourceManager.h"
#include "MeshTextures.h"
#include "TempDir.h"
#include "GameGLTest.h"
#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "render/TriMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

class GameResourcesTest : public GameGLTest {};

// The game's own content answers every lookup: no placeholder, no warning.
TEST_F(GameResourcesTest, ManagerLoadsTheCatalogueAndHandsItBack) {
	LogCapture log;
	auto* manager = new MY_ResourceManager();
	ASSERT_NE(ResourceManager::scenario, nullptr);
	ASSERT_EQ(ResourceManager::resources.size(), 1u);
	EXPECT_EQ(ResourceManager::resources[0], static_cast<NodeResource*>(ResourceManager::scenario));

	AssetTexture* road = Scenario::lookupTexture("road");
	ASSERT_NE(road, Scenario::defaultTexture);
	EXPECT_EQ(road->texture->width, 32);
	EXPECT_EQ(road->texture->height, 256);
	EXPECT_NE(Scenario::lookupTexture("health_3"), Scenario::defaultTexture);
	EXPECT_NE(Scenario::lookupAudio("BGM"), Scenario::defaultAudio);
	EXPECT_NE(Scenario::lookupAudio("BGM")->sound, nullptr);
	EXPECT_NE(Scenario::lookupFont("font"), Scenario::defaultFont);
	for (const char* id : {"road", "tree", "car"}) {
		AssetMesh* mesh = Scenario::lookupMesh(id);
		ASSERT_NE(mesh, Scenario::defaultMesh) << id;
		ASSERT_FALSE(mesh->meshes.empty()) << id;
		EXPECT_FALSE(mesh->meshes[0]->vertices.empty()) << id;
	}
	for (const std::string& warning : log.of(LogLevel::Warning)) {
		ADD_FAILURE() << warning;
	}
	for (const std::string& error : log.of(LogLevel::Error)) {
		ADD_FAILURE() << error;
	}

	delete manager;
	EXPECT_TRUE(ResourceManager::resources.empty());
	EXPECT_EQ(ResourceManager::scenario, nullptr);
}

// A road scene built again (after a game over) dresses the same catalogue mesh again.
TEST_F(GameResourcesTest, SharedMeshTakesEachTextureOnce) {
	auto* manager = new MY_ResourceManager();
	TriMesh* car = Scenario::lookupMesh("car")->meshes[0];
	Texture* tree = Scenario::lookupTexture("tree")->texture;
	Texture* road = Scenario::lookupTexture("road")->texture;
	const int before = tree->referenceCount;
	for (int scene = 0; scene < 5; ++scene) {
		addTextureOnce(car, tree);
	}
	ASSERT_EQ(car->textures.size(), 1u);
	EXPECT_EQ(tree->referenceCount, before + 1);
	addTextureOnce(car, road);
	EXPECT_EQ(car->textures.size(), 2u);
	delete manager;
}

// An error while the catalogue loads ends the program from inside the manager's constructor,
// which then runs no destructor: what it filed in the shared list must come down with it, not
// stay there to the end with its GL objects.
TEST_F(GameResourcesTest, ManagerThatFailsToLoadLeavesNothingFiled) {
	namespace fs = std::filesystem;
	const fs::path repo = fs::current_path();
	TempDir dir(true);
	// The DEFAULT assets are named through each type's folder.
	for (const char* folder : {"assets/audio", "assets/fonts", "assets/meshes", "assets/textures"}) {
		fs::create_directories(folder);
	}
	fs::create_directory_symlink(repo / "assets" / "engine basics", "assets/engine basics");
	fs::copy_file(repo / "assets" / "textures" / "road.png", "assets/textures/road.png");
	// Loaded in id order: the readable texture first, then the one whose file is gone.
	writeFileText("assets/scenario.json",
		"{\"assets\": [{\"id\": \"a\", \"type\": \"texture\", \"src\": \"road.png\"},"
		" {\"id\": \"b\", \"type\": \"texture\", \"src\": \"gone.png\"}]}");
	throwOnError = true;
	try {
		new MY_ResourceManager();
		ADD_FAILURE() << "the manager was built without its texture";
	} catch (const FernException& error) {
		EXPECT_EQ(std::string(error.what()).rfind("Texture \"assets/textures/gone.png\" could not be read: ", 0), 0u)
			<< error.what();
	}
	throwOnError = false;
	EXPECT_TRUE(ResourceManager::resources.empty());
	EXPECT_EQ(ResourceManager::scenario, nullptr);
}
