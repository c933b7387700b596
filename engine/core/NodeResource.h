#pragma once

#include "core/NodeLoadable.h"

#include <cstdint>

// A shared, reference-counted resource. Holders increment `referenceCount` when they keep a
// pointer and call release() when they let go.
class NodeResource : public virtual NodeLoadable {
public:
	int32_t referenceCount = 0;
	bool autoRelease;

	explicit NodeResource(bool autoRelease);

	// Decrements the count; at 0 or -1 an auto-released resource deletes itself.
	static void release(NodeResource* resource);
};
