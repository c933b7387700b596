/*
 * Registers the resource facet; release deletes an auto-released resource when its count drops
 * from 1 to 0, or from 0 to -1 if it was never counted.
 */
#include "core/NodeResource.h"

NodeResource::NodeResource(bool autoReleaseIn) : autoRelease(autoReleaseIn) {
	facetMask |= FACET_RESOURCE;
	asResource = this;
}

void NodeResource::release(NodeResource* resource) {
	if (resource == nullptr) {
		return;
	}
	resource->referenceCount -= 1;
	if ((resource->referenceCount == 0 || resource->referenceCount == -1) && resource->autoRelease) {
		delete resource;
	}
}
