/*
 * Registers the loadable facet; load and unload only set the flag.
 */
#include "core/NodeLoadable.h"

NodeLoadable::NodeLoadable() {
	facetMask |= FACET_LOADABLE;
	asLoadable = this;
}

void NodeLoadable::load() {
	loaded = true;
}

void NodeLoadable::unload() {
	loaded = false;
}
