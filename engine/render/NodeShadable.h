#pragma once

#include "core/Node.h"

class RenderOptions;
class Shader;

// Facet of drawables that carry one shader.
class NodeShadable : public virtual Node {
public:
	// Holds one reference while set.
	Shader* shader = nullptr;

	NodeShadable();
	~NodeShadable() override;

	// Points the options' shader at their override shader when one is set, else at this node's.
	// Nothing is restored: the caller draws and moves on.
	virtual void applyShader(RenderOptions* options);
};
