#include "NightSky.h"

#include "render/RenderSurface.h"
#include "render/Shader.h"

NightSky::NightSky() : shader(new Shader("assets/NightSky", false, true)) {
	++shader->referenceCount;
	// Built here, while this is the only reference: a build error that ends the program releases it.
	try {
		shader->load();
		surface = new RenderSurface(shader, false);
		// No mipmaps for a texture that is not there.
		surface->minFilter = GL_NEAREST;
		surface->magFilter = GL_NEAREST;
	} catch (...) {
		NodeResource::release(shader);
		throw;
	}
}

NightSky::~NightSky() {
	delete surface;
	NodeResource::release(shader);
}

void NightSky::setTime(float seconds) {
	time.set(shader, seconds);
}

void NightSky::render() {
	// The shader reads no texture: nothing is bound for it.
	surface->render(0);
}

void NightSky::load() {
	surface->load();
}

void NightSky::unload() {
	time.forget();
	surface->unload();
}
