/*
 * A texture built from in-memory pixels: load creates the GL texture only once, and setData
 * rebuilds it by unloading and then reloading.
 */
#include "render/ProgrammaticTexture.h"

ProgrammaticTexture::ProgrammaticTexture(bool generateMipmapsIn) : Texture("", true, true, generateMipmapsIn) {}

void ProgrammaticTexture::load() {
	if (!loaded) {
		genTextures();
	}
	NodeLoadable::load();
}

void ProgrammaticTexture::setData(uint8_t* pixels) {
	data = pixels;
	unload();
	load();
}
