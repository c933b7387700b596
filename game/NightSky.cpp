#include "NightSky.h"

#include "render/RenderSurface.h"
#include "render/Shader.h"

#include <memory>

namespace {

struct ShaderRelease {
	void operator()(Shader* shader) const { NodeResource::release(shader); }
};

} // namespace

NightSky::NightSky() {
	// Built while this is the only reference: a build error that ends the program releases it.
	std::unique_ptr<Shader, ShaderRelease> built(new Shader("assets/NightSky", false, true));
	++built->referenceCount;
	built->load();
	surface = new RenderSurface(built.get(), false);
	// No mipmaps for a texture that is not there.
	surface->minFilter = GL_NEAREST;
	surface->magFilter = GL_NEAREST;
	shader = built.release();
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
