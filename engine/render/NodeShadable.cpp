/*
 * Marks a node as shadable through its facet mask and self-pointer, gives back its shader
 * reference when destroyed, and picks the shader for each draw.
 */
#include "render/NodeShadable.h"

#include "core/RenderOptions.h"
#include "render/Shader.h"

NodeShadable::NodeShadable() {
	facetMask |= FACET_SHADABLE;
	asShadable = this;
}

NodeShadable::~NodeShadable() {
	NodeResource::release(shader);
	shader = nullptr;
}

void NodeShadable::applyShader(RenderOptions* options) {
	options->shader = options->overrideShader != nullptr ? options->overrideShader : shader;
}
