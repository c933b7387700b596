// The fullscreen toggle with a catalogue loaded: the game's unload and load take every catalogue
// and DEFAULT asset down with the old context and bring it back in the new one.

#include "ContentFolder.h"
#include "ContentSupport.h"
#include "WindowSettings.h"

#include "content/AssetTexture.h"
#include "content/ResourceManager.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/EngineSettings.h"
#include "core/Game.h"
#include "render/Texture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using contenttest::catalogue;
using contenttest::writePng;

namespace {

// Side in pixels of both the window (writeWindowSettings(64, 64)) and every readback, so pixelAt
// indexes 64-pixel rows.
constexpr int SIZE = 64;

// Every catalogue texture and the DEFAULT one, by name.
std::map<std::string, Texture*> allTextures() {
	std::map<std::string, Texture*> textures;
	// The scenario is read from ResourceManager on each call, so after a reload the pointers are
	// the current ones.
	for (const auto& entry : ResourceManager::scenario->assets["texture"]) {
		textures[entry.first] = static_cast<AssetTexture*>(entry.second)->texture;
	}
	// Added after the loop, so it would replace a catalogue texture whose id is "DEFAULT".
	textures["DEFAULT"] = Scenario::defaultTexture->texture;
	return textures;
}

std::map<std::string, std::vector<uint8_t>> drawAll() {
	std::map<std::string, std::vector<uint8_t>> drawn;
	for (const auto& entry : allTextures()) {
		drawn[entry.first] = contenttest::drawTexture(entry.second, SIZE, SIZE);
	}
	return drawn;
}

std::vector<uint8_t> pixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
	// RGBA at 4 bytes per pixel, with rows counted from the bottom as glReadPixels returns them.
	// For example, (16, 48) starts at byte (48 * 64 + 16) * 4 = 12352.
	const size_t i = (static_cast<size_t>(y) * SIZE + x) * 4;
	return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

} // namespace

TEST(CatalogueReload, TwoFullscreenTogglesReloadEveryTextureWithTheSamePixels) {
	ContentFolder folder;
	writeWindowSettings(64, 64);
	// A 2x2 image with row 0 at the top: red, green in the top row, then blue, yellow.
	writePng("assets/textures/quads.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
	std::vector<uint8_t> grey;
	for (int i = 0; i < 16; ++i) {
		grey.insert(grey.end(), {128, 128, 128, 255});
	}
	writePng("assets/textures/grey.png", 4, 4, grey);
	// "quads" turns mipmaps off, and "none" has no src, so it must draw as the placeholder.
	folder.write("scenario.json", catalogue({
		"{\"id\": \"quads\", \"type\": \"texture\", \"src\": \"quads.png\", \"generateMipmaps\": false}",
		"{\"id\": \"grey\", \"type\": \"texture\", \"src\": \"grey.png\"}",
		"{\"id\": \"none\", \"type\": \"texture\"}"}));
	engineInit();

	ResourceManager::scenario = new Scenario("scenario.json");
	ResourceManager::resources.push_back(ResourceManager::scenario);
	auto* game = new Game(nullptr, true, "none");
	game->scenes.clear();
	game->load();
	// Three catalogue textures plus DEFAULT.
	ASSERT_EQ(allTextures().size(), 4u);
	for (const auto& entry : allTextures()) {
		EXPECT_TRUE(entry.second->loaded) << entry.first;
	}

	const auto before = drawAll();
	// Row 0 of the picture at the top of the window.
	EXPECT_EQ(pixelAt(before.at("quads"), 16, 48), (std::vector<uint8_t>{255, 0, 0, 255}));
	// y grows upward in window coordinates, so y=48 is the top half and y=16 the bottom: green is
	// top right, blue bottom left and yellow bottom right.
	EXPECT_EQ(pixelAt(before.at("quads"), 48, 48), (std::vector<uint8_t>{0, 255, 0, 255}));
	EXPECT_EQ(pixelAt(before.at("quads"), 16, 16), (std::vector<uint8_t>{0, 0, 255, 255}));
	EXPECT_EQ(pixelAt(before.at("quads"), 48, 16), (std::vector<uint8_t>{255, 255, 0, 255}));
	EXPECT_EQ(pixelAt(before.at("grey"), 32, 32), (std::vector<uint8_t>{128, 128, 128, 255}));
	EXPECT_EQ(before.at("none"), before.at("DEFAULT")) << "the entry without a source shows the placeholder";

	// The first toggle goes fullscreen. The checks below run while the new context is current.
	game->toggleFullscreen();
	ASSERT_NE(glfwGetWindowMonitor(mainWindow), nullptr);
	for (const auto& entry : allTextures()) {
		EXPECT_TRUE(entry.second->loaded) << entry.first;
		// glIsTexture checks that the id names an object in the current context, not only that the
		// loaded flag is set.
		EXPECT_TRUE(glIsTexture(entry.second->textureId)) << entry.first << " has a texture in the new context";
	}
	// The second toggle returns to windowed mode, a second context change, before the pixels are
	// compared with the first drawing.
	game->toggleFullscreen();
	EXPECT_EQ(glfwGetWindowMonitor(mainWindow), nullptr);
	EXPECT_FALSE(engineSettings.fullscreen);

	const auto after = drawAll();
	for (const auto& entry : before) {
		EXPECT_EQ(after.at(entry.first), entry.second) << entry.first << " draws the same pixels";
	}
	// Catches any GL error left by the toggles or the draws.
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	delete game;
	ResourceManager::unload();
	ResourceManager::destruct();
	engineShutdown();
	// After shutdown, the default list is empty and the default texture pointer is reset.
	EXPECT_TRUE(defaultAssetList.empty());
	EXPECT_EQ(Scenario::defaultTexture, nullptr);
}
