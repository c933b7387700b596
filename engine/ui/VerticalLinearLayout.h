#pragma once

#include "ui/LinearLayout.h"

// Stacks its children top to bottom: the first on top. As tall as all of them together.
class VerticalLinearLayout : public LinearLayout {
public:
	explicit VerticalLinearLayout(BulletWorld* world);

	float getContentsHeight() override;
	void layoutChildren() override;
};
