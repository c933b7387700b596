#pragma once

#include "core/Random.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Hands out every entry once, in random order, before any entry comes again.
// Entries are given to the bag by appending them to `pool`.
template <typename T>
class ShuffleBag {
public:
	std::vector<T> pool;
	// Shuffled entries still to be handed out; taken from the back.
	std::deque<T> queue;
	int32_t shuffles = 0;

	bool empty() const { return pool.empty() && queue.empty(); }

	// The bag must not be empty (see `empty`).
	T pop() {
		if (queue.empty()) {
			refill();
		}
		T item = queue.back();
		queue.pop_back();
		pool.push_back(item);
		return item;
	}

	// Draws from the engine's shared stream, so a seeded run repeats its order.
	void refill() {
		while (!pool.empty()) {
			std::size_t i = static_cast<size_t>(randomInt()) % pool.size();
			queue.push_back(pool[i]);
			pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
		}
		++shuffles;
	}
};
