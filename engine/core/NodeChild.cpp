/*
 * Gives nodes their parent list and parent queries, a position walk up the primary-parent chain
 * and one line of the tree dump. Transform overrides several of these. Parent entries are plain
 * pointers kept in step by Transform's attach and detach calls.
 */
#include "core/NodeChild.h"

#include "core/Log.h"
#include "core/Transform.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

// Only GCC-compatible compilers have the demangler; elsewhere the raw type name is shown.
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace {

// Demangles the dynamic type's name and falls back to the raw name when that fails; the
// demangler's buffer is freed before returning.
std::string readableClassName(const Node* node) {
	const char* mangled = typeid(*node).name();
#if defined(__GNUG__)
	int status = 0;
	char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
	std::string result = (status == 0 && demangled != nullptr) ? demangled : mangled;
	std::free(demangled);
	return result;
#else
	return mangled;
#endif
}

} // namespace

NodeChild::NodeChild() {
	facetMask |= FACET_CHILD;
	asChild = this;
}

bool NodeChild::isDescendantOf(Transform* node) {
	if (node == nullptr) {
		return false;
	}
	// Direct parents are checked before any recursion, so a near match needs no deep walk; every
	// parent is followed, not only the primary one.
	for (Transform* parent : parents) {
		if (parent == node) {
			return true;
		}
	}
	for (Transform* parent : parents) {
		if (parent->isDescendantOf(node)) {
			return true;
		}
	}
	return false;
}

bool NodeChild::holdsInSubtree(NodeChild* node) {
	return node == this;
}

void NodeChild::attachParent(Transform* parent) {
	parents.push_back(parent);
	markWorldDirty();
}

void NodeChild::detachParent(Transform* parent) {
	// Searching from the back removes only the last entry for this parent: a node attached twice
	// to it keeps one entry.
	auto found = std::find(parents.rbegin(), parents.rend(), parent);
	if (found != parents.rend()) {
		parents.erase(std::next(found).base());
	}
}

Transform* NodeChild::primaryParent() {
	if (parents.empty()) {
		logWarning("The list of parents was empty - Return nullptr");
		return nullptr;
	}
	return parents[0];
}

void NodeChild::markWorldDirty() {
	worldPositionDirty = true;
}

glm::vec3 NodeChild::computeWorldPosition(int parentIndex) {
	// An index out of range gives the origin and leaves the cached position unchanged.
	if (parentIndex < 0 || parentIndex >= static_cast<int>(parents.size())) {
		return glm::vec3(0.0f);
	}
	// Walk up to the nearest ancestor with a non-zero translation.
	Transform* t = parents[parentIndex];
	glm::vec3 p;
	for (;;) {
		p = t->translation;
		if (t->parents.empty()) {
			break;
		}
		t = t->parents[0];
		if (p != glm::vec3(0.0f)) {
			break;
		}
	}
	glm::vec3 result = p;
	if (!t->parents.empty()) {
		Transform* g = t->parents[0];
		glm::vec4 world = g->getCumulativeModelMatrix() * glm::vec4(p, 1.0f);
		result = glm::vec3(world);
	}
	cachedWorldPosition = result;
	return result;
}

void NodeChild::dumpLine(int depth, bool isLast, const std::vector<int>* openLevels) {
	std::string line;
	for (int level = 1; level < depth; ++level) {
		bool open = openLevels != nullptr
			&& std::find(openLevels->begin(), openLevels->end(), level) != openLevels->end();
		// Each level above this one adds two characters, with a continuation mark where that level
		// is still open; depth 0 gets no connector.
		line += open ? "\xB3 " : "  ";
	}
	if (depth >= 1) {
		line += isLast ? '\xC0' : '\xC3';
		line += '\xC4';
	}
	std::cout << line << readableClassName(this) << " " << static_cast<const void*>(this) << std::endl;
}

void NodeChild::dumpTree(int depth, bool isLast, std::vector<int>* openLevels) {
	dumpLine(depth, isLast, openLevels);
}

int NodeChild::ancestorCount(int parentIndex) {
	if (parentIndex < 0 || parentIndex >= static_cast<int>(parents.size())) {
		return 0;
	}
	// Counts the chosen parent and each primary ancestor above it: under A, which sits under root
	// R, the result is 2.
	int count = 1;
	Transform* t = parents[parentIndex];
	while (!t->parents.empty()) {
		t = t->parents[0];
		++count;
	}
	return count;
}
