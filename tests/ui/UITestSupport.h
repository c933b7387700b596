#pragma once

// The UI tests' common ground: a window-sized UILayer, frames driven by hand with the Mouse set
// between them, and the layer drawn and read back as a scene would draw it.

#include "FontGLTest.h"

#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "ui/NodeUI.h"
#include "ui/UILayer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace uitest {

// A layer over the whole 64 x 64 window; the Mouse starts at the bottom-left with no buttons.
class UITest : public fonttest::FontGLTest {
protected:
	void setUpGL() override {
		fonttest::FontGLTest::setUpGL();
		if (HasFatalFailure()) {
			return;
		}
		resetMouse();
		layer = new UILayer(0, 0, 0, 0);
		layer->resize(0, WIDTH, 0, HEIGHT);
		step.targetFrameDuration = 1.0 / 60.0;
		step.deltaTime = 1.0 / 60.0;
	}
	void tearDownGL() override {
		delete layer;
		layer = nullptr;
		// The shared shader and collider mesh go while the context still exists.
		NodeUI::releaseShared();
		resetMouse();
		fonttest::FontGLTest::tearDownGL();
	}

	static void resetMouse() {
		Mouse* mouse = Mouse::getInstance();
		mouse->held.clear();
		mouse->justPressed.clear();
		mouse->justReleased.clear();
		mouse->scrollDelta = 0.0;
		mouse->x = 0.0;
		mouse->y = 0.0;
	}

	// One frame's update as the loop runs it: the layer's update, then the input sets cleared.
	void frame() {
		step.cycles += 1;
		layer->update(&step);
		Mouse::getInstance()->update(nullptr);
	}

	// Clears the window to `clear` and draws the layer over it as a scene's overlay.
	std::vector<uint8_t> drawLayer(Pixel clear = {51, 51, 51, 255}) {
		glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, clear[3] / 255.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		renderFrame(layer, WIDTH, HEIGHT);
		glDisable(GL_BLEND);
		return pixels(0, 0, WIDTH, HEIGHT);
	}

	UILayer* layer = nullptr;
	Step step;
};

} // namespace uitest
