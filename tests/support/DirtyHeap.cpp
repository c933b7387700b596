#include "DirtyHeap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Called through a volatile pointer so that the compiler cannot drop the fills (and with them
// the allocations) as stores nobody reads.
void* (*volatile fillBlock)(void*, int, size_t) = std::memset;

} // namespace

void dirtyHeap(unsigned char fill) {
	std::vector<void*> blocks;
	for (size_t size = 16; size <= 64 * 1024; size *= 2) {
		// Several of each size, and one just past it, as the allocator keeps bins per size.
		for (size_t extra : {size_t{0}, size_t{0}, size_t{0}, size / 2}) {
			void* block = std::malloc(size + extra);
			if (block != nullptr) {
				fillBlock(block, fill, size + extra);
				blocks.push_back(block);
			}
		}
	}
	for (void* block : blocks) {
		std::free(block);
	}
}
