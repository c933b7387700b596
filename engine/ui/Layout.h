#pragma once

#include "ui/NodeUI.h"

// A NodeUI that places its children (instead of leaving them at the origin of `contents`) and
// has no visible background of its own. Nothing but addChild's wrappers may sit in its contents.
class Layout : public NodeUI {
public:
	explicit Layout(BulletWorld* world);

	// Places the children's wrappers.
	virtual void layoutChildren() = 0;

	// Places the children first when the layout is dirty, with the sizes of before this update.
	void update(Step* step) override;
};
