#pragma once

#include <GL/glew.h>

#include <functional>
#include <utility>

// Counts the calls made through one of GLEW's entry points while it lives, and shows each call's
// arguments to an optional observer: GLEntryWatch<&__glewActiveTexture> units. The engine calls
// every GL function beyond 1.1 through these pointers; the 1.1 ones cannot be watched this way.
// One watch per entry point at a time.
template <auto Entry>
class GLEntryWatch;

template <typename R, typename... Args, R(GLAPIENTRY** Entry)(Args...)>
class GLEntryWatch<Entry> {
public:
	using Observer = std::function<void(Args...)>;

	explicit GLEntryWatch(Observer observerIn = {}) {
		real = *Entry;
		observer = std::move(observerIn);
		calls = 0;
		*Entry = &counted;
	}
	~GLEntryWatch() {
		*Entry = real;
		observer = {};
	}
	GLEntryWatch(const GLEntryWatch&) = delete;
	GLEntryWatch& operator=(const GLEntryWatch&) = delete;

	int count() const { return calls; }
	void reset() { calls = 0; }

private:
	static R GLAPIENTRY counted(Args... args) {
		++calls;
		if (observer) {
			observer(args...);
		}
		return real(args...);
	}

	static inline R(GLAPIENTRY* real)(Args...) = nullptr;
	static inline Observer observer;
	static inline int calls = 0;
};
