/*
 * Keeps a stack of saved model matrices and the projection-view-model product, recomputing the
 * product in getMVP only after a dirty flag was set.
 */
#include "core/MatrixStack.h"

#include <stdexcept>

void MatrixStack::pushMatrix() {
	saved.push_back(model);
}

void MatrixStack::popMatrix() {
	if (saved.empty()) {
		model = glm::mat4(1.0f);
		mvpDirty = true;
		throw std::logic_error("MatrixStack::popMatrix without a matching pushMatrix");
	}
	model = saved.back();
	saved.pop_back();
	mvpDirty = true;
}

void MatrixStack::applyMatrix(const glm::mat4& m) {
	// Right-multiplies, so m acts on vertices before anything applied earlier.
	model = model * m;
	mvpDirty = true;
}

const glm::mat4& MatrixStack::getMVP() {
	if (mvpDirty) {
		if (vpDirty) {
			vp = projection * view;
			vpDirty = false;
		}
		mvp = vp * model;
		mvpDirty = false;
	}
	return mvp;
}
