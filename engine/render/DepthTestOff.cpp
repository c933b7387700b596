/*
 * Disables depth testing while alive, re-enabling it only if it was enabled.
 */
#include "render/DepthTestOff.h"

DepthTestOff::DepthTestOff() : wasOn(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
	if (wasOn) {
		glDisable(GL_DEPTH_TEST);
	}
}

DepthTestOff::~DepthTestOff() {
	if (wasOn) {
		glEnable(GL_DEPTH_TEST);
	}
}
