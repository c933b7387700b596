/*
 * Sets the render options' viewport and the GL viewport together on construction, and puts the
 * saved options rectangle back into both on destruction.
 */
#include "render/ViewportOverride.h"

#include <GL/glew.h>

namespace {

void setViewport(RenderOptions* renderOptions, const RenderOptions::Viewport& viewport) {
	renderOptions->viewport = viewport;
	glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

} // namespace

ViewportOverride::ViewportOverride(RenderOptions* renderOptionsIn, const RenderOptions::Viewport& viewport)
	: renderOptions(renderOptionsIn), saved(renderOptionsIn->viewport) {
	setViewport(renderOptions, viewport);
}

ViewportOverride::~ViewportOverride() {
	setViewport(renderOptions, saved);
}
