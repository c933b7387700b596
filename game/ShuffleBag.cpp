#include "ShuffleBag.h"

#include "core/Random.h"

namespace {

// Counts of the entries left, as a Fenwick tree: picking the k-th entry left and taking it out
// each cost O(log n), where erasing it from a vector would move all after it.
class EntriesLeft {
public:
	explicit EntriesLeft(std::size_t count) : tree(count + 1, 0) {
		for (std::size_t i = 1; i <= count; ++i) {
			tree[i] += 1;
			const std::size_t parent = i + (i & (~i + 1));
			if (parent <= count) {
				tree[parent] += tree[i];
			}
		}
		highestStep = 1;
		while (highestStep * 2 <= count) {
			highestStep *= 2;
		}
	}

	// The index of the entry with `k` entries left before it; taken out.
	std::size_t take(std::size_t k) {
		std::size_t position = 0;
		for (std::size_t step = highestStep; step > 0; step /= 2) {
			if (position + step < tree.size() && tree[position + step] <= k) {
				position += step;
				k -= tree[position];
			}
		}
		for (std::size_t i = position + 1; i < tree.size(); i += i & (~i + 1)) {
			tree[i] -= 1;
		}
		return position;
	}

private:
	std::vector<std::size_t> tree;
	std::size_t highestStep = 0;
};

} // namespace

std::vector<std::size_t> shuffleOrder(std::size_t count) {
	std::vector<std::size_t> order;
	order.reserve(count);
	EntriesLeft left(count);
	for (std::size_t remaining = count; remaining > 0; --remaining) {
		order.push_back(left.take(static_cast<std::size_t>(randomInt()) % remaining));
	}
	return order;
}
