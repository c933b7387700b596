/*
 * Registers the updatable facet and points asUpdatable at this object.
 */
#include "core/NodeUpdatable.h"

NodeUpdatable::NodeUpdatable() {
	facetMask |= FACET_UPDATABLE;
	asUpdatable = this;
}
