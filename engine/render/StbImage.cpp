#include "render/StbImage.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Thrown by a failed check inside the decoder, caught by the decode that ran it.
struct DecoderCheckFailed {};

[[noreturn]] void decoderCheckFailed() {
	throw DecoderCheckFailed{};
}

// The blocks the running decode holds, with their sizes: a decode that a failed check ends
// leaves them behind, and they are freed when it is caught. Tracked only while a decode of ours
// runs; a direct stbi_load (tests, tools) is zeroed all the same.
struct LiveBlocks {
	bool open = false;
	std::unordered_map<void*, size_t> sizes;
};

thread_local LiveBlocks liveBlocks;
thread_local size_t largestBlock = 0;

void noteBlock(void* block, size_t size) {
	if (size > largestBlock) {
		largestBlock = size;
	}
	if (liveBlocks.open && block != nullptr) {
		liveBlocks.sizes[block] = size;
	}
}

void* zeroedMalloc(size_t size) {
	// calloc: large blocks come as fresh pages, which are not touched to be zeroed.
	void* block = std::calloc(1, size);
	noteBlock(block, size);
	return block;
}

// stb gives the old size; the one noted for the block wins where it is known.
void* zeroedRealloc(void* block, size_t oldSize, size_t newSize) {
	if (liveBlocks.open && block != nullptr) {
		const auto known = liveBlocks.sizes.find(block);
		if (known != liveBlocks.sizes.end()) {
			oldSize = known->second;
		}
	}
	void* grown = std::realloc(block, newSize);
	if (grown == nullptr) {
		return nullptr;
	}
	if (block == nullptr) {
		oldSize = 0;
	}
	if (newSize > oldSize) {
		std::memset(static_cast<char*>(grown) + oldSize, 0, newSize - oldSize);
	}
	if (liveBlocks.open) {
		liveBlocks.sizes.erase(block);
	}
	noteBlock(grown, newSize);
	return grown;
}

void trackedFree(void* block) {
	if (liveBlocks.open) {
		liveBlocks.sizes.erase(block);
	}
	std::free(block);
}

} // namespace

#define STBI_MALLOC(size) zeroedMalloc(size)
#define STBI_REALLOC_SIZED(block, oldSize, newSize) zeroedRealloc(block, oldSize, newSize)
#define STBI_FREE(block) trackedFree(block)
#define STBI_ASSERT(check) ((check) ? (void)0 : decoderCheckFailed())
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace {

// Opens the record of live blocks for one decode of ours. What the decode leaves in it when it
// ends is freed, except the pixels it returns.
class DecodeScope {
public:
	DecodeScope() {
		liveBlocks.sizes.clear();
		liveBlocks.open = true;
	}
	~DecodeScope() {
		liveBlocks.open = false;
		for (const auto& block : liveBlocks.sizes) {
			if (block.first != kept) {
				std::free(block.first);
			}
		}
		liveBlocks.sizes.clear();
	}
	DecodeScope(const DecodeScope&) = delete;
	DecodeScope& operator=(const DecodeScope&) = delete;

	void keep(void* block) { kept = block; }

private:
	void* kept = nullptr;
};

// The JPEG decoder writes a Huffman table's code lengths and symbols before it checks how many
// there are, past the end of the table when they are more than 256. The segments are walked
// here as the decoder walks them, and such a table refuses the file first. True when no table
// is too long (or the bytes are no JPEG: the decoder judges those).
bool jpegTablesFit(const unsigned char* bytes, size_t count) {
	auto byteAt = [&](size_t at) -> unsigned { return at < count ? bytes[at] : 0u; };
	// The start of image, after any fill bytes, as the decoder finds it.
	size_t at = 0;
	while (byteAt(at) == 0xFF && byteAt(at + 1) == 0xFF) {
		++at;
	}
	if (byteAt(at) != 0xFF || byteAt(at + 1) != 0xD8) {
		return true;
	}
	at += 2;
	while (at + 1 < count) {
		if (bytes[at] != 0xFF) {
			// Entropy-coded data between markers.
			++at;
			continue;
		}
		const unsigned marker = bytes[at + 1];
		if (marker == 0xFF) {
			// A fill byte before the marker.
			++at;
			continue;
		}
		// A stuffed zero, a restart marker or a marker without a length.
		if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
			at += 2;
			continue;
		}
		if (marker == 0xD9) {
			return true;
		}
		const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
		if (marker != 0xC4) {
			at += 2 + length;
			continue;
		}
		// As the decoder reads a table segment: tables while the declared length lasts.
		long left = static_cast<long>(length) - 2;
		size_t next = at + 4;
		while (left > 0) {
			unsigned symbols = 0;
			for (size_t i = 0; i < 16; ++i) {
				symbols += byteAt(next + 1 + i);
			}
			if (symbols > 256) {
				return false;
			}
			next += 17 + symbols;
			left -= 17 + static_cast<long>(symbols);
		}
		at = next;
	}
	return true;
}

const char* const BAD_TABLE = "bad DHT header";

const char* const CHECK_FAILED = "corrupt picture: a check inside the decoder failed";

// A chunk type of zero bytes names itself in the decoder's reason as an empty text.
std::string stbReason() {
	const char* reason = stbi_failure_reason();
	return reason != nullptr && *reason != '\0' ? reason : "unknown reason";
}

// Whether the bytes may go to the decoder at all: it takes their count as an int, and a JPEG table
// too long for it would be written past its end.
bool decoderMayRead(const unsigned char* bytes, size_t count, std::string& reason) {
	if (count > static_cast<size_t>(INT_MAX)) {
		reason = "too large";
		return false;
	}
	if (!jpegTablesFit(bytes, count)) {
		reason = BAD_TABLE;
		return false;
	}
	return true;
}

} // namespace

bool readPictureSize(const unsigned char* bytes, size_t count, PictureSize& declared, std::string& reason) {
	if (!decoderMayRead(bytes, count, reason)) {
		return false;
	}
	DecodeScope scope;
	try {
		int width = 0;
		int height = 0;
		int channels = 0;
		if (stbi_info_from_memory(bytes, static_cast<int>(count), &width, &height, &channels) == 0) {
			reason = stbReason();
			return false;
		}
		declared = PictureSize{width, height, channels};
		return true;
	} catch (const DecoderCheckFailed&) {
		reason = CHECK_FAILED;
		return false;
	}
}

unsigned char* decodePicture(const unsigned char* bytes, size_t count, PictureSize& decoded, std::string& reason) {
	if (!decoderMayRead(bytes, count, reason)) {
		return nullptr;
	}
	DecodeScope scope;
	try {
		int width = 0;
		int height = 0;
		int channels = 0;
		unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(count), &width, &height, &channels, 0);
		if (pixels == nullptr) {
			reason = stbReason();
			return nullptr;
		}
		scope.keep(pixels);
		decoded = PictureSize{width, height, channels};
		return pixels;
	} catch (const DecoderCheckFailed&) {
		reason = CHECK_FAILED;
		return nullptr;
	}
}

size_t takeLargestDecoderBlock() {
	const size_t largest = largestBlock;
	largestBlock = 0;
	return largest;
}
