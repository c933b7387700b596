/*
 * Registers the renderable facet; setVisible only stores the flag.
 */
#include "core/NodeRenderable.h"

NodeRenderable::NodeRenderable() {
	facetMask |= FACET_RENDERABLE;
	asRenderable = this;
}

void NodeRenderable::setVisible(bool newVisible) {
	visible = newVisible;
}
