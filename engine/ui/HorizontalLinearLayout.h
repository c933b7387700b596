#pragma once

#include "ui/LinearLayout.h"

// Lines its children up left to right: the first leftmost. As wide as all of them together.
class HorizontalLinearLayout : public LinearLayout {
public:
	explicit HorizontalLinearLayout(BulletWorld* world);

	float getContentsWidth() override;
	void layoutChildren() override;
};
