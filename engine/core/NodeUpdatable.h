#pragma once

#include "core/Node.h"

class Step;

class NodeUpdatable : public virtual Node {
public:
	NodeUpdatable();
	// Called once per frame with the frame's step (null for the input devices).
	virtual void update(Step* step) = 0;
};
