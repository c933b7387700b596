#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// The order in which `ShuffleBag::refill` takes `count` entries: each pick is a draw from the
// engine's shared stream modulo the number of entries left, counting the entries left in their
// order. Takes O(count log count), however large the bag.
std::vector<std::size_t> shuffleOrder(std::size_t count);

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
		for (std::size_t i : shuffleOrder(pool.size())) {
			queue.push_back(std::move(pool[i]));
		}
		pool.clear();
		++shuffles;
	}
};
