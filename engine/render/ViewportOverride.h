#pragma once

#include "core/RenderOptions.h"

// Points the render options and the GL viewport at another rectangle for an offscreen pass, and
// gives the caller's rectangle back to both when it goes: what the caller draws afterwards lands
// where it did before (see GLState.h).
class ViewportOverride {
public:
	ViewportOverride(RenderOptions* renderOptions, const RenderOptions::Viewport& viewport);
	~ViewportOverride();
	ViewportOverride(const ViewportOverride&) = delete;
	ViewportOverride& operator=(const ViewportOverride&) = delete;

private:
	RenderOptions* renderOptions;
	// The options' rectangle, not the driver's: they are what the caller drew with.
	const RenderOptions::Viewport saved;
};
