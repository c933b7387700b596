#include "render/DepthTestOff.h"

DepthTestOff::DepthTestOff(Switch how) : wasOn(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
	if (wasOn || how == Switch::Always) {
		glDisable(GL_DEPTH_TEST);
	}
}

DepthTestOff::~DepthTestOff() {
	if (wasOn) {
		glEnable(GL_DEPTH_TEST);
	}
}
