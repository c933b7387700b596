#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

// View, projection and the current model matrix with a stack of saved model matrices.
// Whoever replaces `view` or `projection` sets both dirty flags.
class MatrixStack {
public:
	glm::mat4 view{1.0f};
	glm::mat4 projection{1.0f};
	glm::mat4 mvp{1.0f};
	bool mvpDirty = false;
	glm::mat4 vp{1.0f};
	bool vpDirty = false;
	glm::mat4 model{1.0f};
	std::vector<glm::mat4> saved;

	void pushMatrix();
	// Throws std::logic_error (after resetting the model to identity) when nothing was pushed.
	void popMatrix();
	void applyMatrix(const glm::mat4& m);
	const glm::mat4& getMVP();
};
