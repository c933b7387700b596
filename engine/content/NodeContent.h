#pragma once

#include "core/Node.h"

// Marker of everything built from JSON content (catalogues, assets, conversations). It adds no
// facet bit and no facet pointer.
class NodeContent : public virtual Node {
public:
	~NodeContent() override = default;
};
