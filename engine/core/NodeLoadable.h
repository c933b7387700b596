#pragma once

#include "core/Node.h"

// Something that holds GPU or audio objects only while loaded. Overrides keep their CPU-side
// data so that a later load rebuilds everything (the fullscreen toggle relies on it).
class NodeLoadable : public virtual Node {
public:
	bool loaded = false;

	NodeLoadable();
	virtual void load();
	virtual void unload();
};
