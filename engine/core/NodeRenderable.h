#pragma once

#include "core/Node.h"

class MatrixStack;
class RenderOptions;

class NodeRenderable : public virtual Node {
public:
	bool visible = true;

	NodeRenderable();
	virtual void setVisible(bool visible);
	// Implementations draw nothing while `visible` is false.
	virtual void render(MatrixStack* matrixStack, RenderOptions* renderOptions) = 0;
};
