#pragma once

#include <cstdint>
#include <string>

class NodeRenderable;
class NodeUpdatable;
class NodeChild;
class NodeResource;
class NodeLoadable;
class NodeUI;
class NodeShadable;
class Transform;

// Facet bits of Node::facetMask.
enum : uint32_t {
	FACET_NODE = 0x1,
	FACET_RENDERABLE = 0x2,
	FACET_UPDATABLE = 0x4,
	FACET_CHILD = 0x8,
	FACET_RESOURCE = 0x10,
	FACET_LOADABLE = 0x20,
	FACET_UI = 0x40,
	FACET_SHADABLE = 0x80
};

// Virtual base of every engine object. Facets register themselves here so tree code can reach
// any role of a node without knowing its class.
class Node {
public:
	uint32_t facetMask = FACET_NODE;
	std::string name;

	NodeRenderable* asRenderable = nullptr;
	NodeUpdatable* asUpdatable = nullptr;
	NodeChild* asChild = nullptr;
	NodeResource* asResource = nullptr;
	NodeLoadable* asLoadable = nullptr;
	NodeUI* asUI = nullptr;
	NodeShadable* asShadable = nullptr;
	Transform* asTransform = nullptr;

	Node() = default;
	Node(const Node&) = delete;
	Node& operator=(const Node&) = delete;
	virtual ~Node() = default;
};
