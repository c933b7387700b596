/*
 * Keeps one process-wide generator state in ranX. ranStart fills it from a seed, and each ranArray
 * call writes a batch of outputs and advances the state past that batch. randomInt seeds itself
 * with a fixed default when nothing has started it.
 */
#include "core/Random.h"

#include "core/Log.h"

#include <string>

namespace {

constexpr int KK = 100;
constexpr int LL = 37;
constexpr int32_t MM = 1 << 30;
constexpr int TT = 70;
constexpr int QUALITY = 1009;

int32_t ranX[KK];
int32_t drawBuffer[QUALITY];
bool started = false;

inline int32_t modDiff(int32_t x, int32_t y) {
	// Subtraction mod 2^30 by masking: modDiff(1, 3) is 2^30 - 2.
	return (x - y) & (MM - 1);
}

inline bool isOdd(int32_t x) {
	return (x & 1) != 0;
}

} // namespace

// Needs n of at least KK. Each new value is the difference of the values KK and LL places back,
// and the state becomes the next KK values past the batch.
void ranArray(int32_t* values, int n) {
	int i, j;
	for (j = 0; j < KK; j++) {
		values[j] = ranX[j];
	}
	for (; j < n; j++) {
		values[j] = modDiff(values[j - KK], values[j - LL]);
	}
	for (i = 0; i < LL; i++, j++) {
		ranX[i] = modDiff(values[j - KK], values[j - LL]);
	}
	for (; i < KK; i++, j++) {
		ranX[i] = modDiff(values[j - KK], ranX[i - LL]);
	}
}

void ranStart(int32_t seed) {
	int t, j;
	int32_t x[KK + KK - 1];
	// Only the low 30 bits count; masking first keeps "seed + 2" from overflowing.
	int32_t ss = ((seed & (MM - 1)) + 2) & (MM - 2);
	for (j = 0; j < KK; j++) {
		x[j] = ss;
		ss <<= 1;
		if (ss >= MM) {
			ss -= MM - 2;
		}
	}
	x[1]++;
	for (ss = seed & (MM - 1), t = TT - 1; t;) {
		for (j = KK - 1; j > 0; j--) {
			x[j + j] = x[j];
			x[j + j - 1] = 0;
		}
		for (j = KK + KK - 2; j >= KK; j--) {
			x[j - (KK - LL)] = modDiff(x[j - (KK - LL)], x[j]);
			x[j - KK] = modDiff(x[j - KK], x[j]);
		}
		if (isOdd(ss)) {
			for (j = KK; j > 0; j--) {
				x[j] = x[j - 1];
			}
			x[0] = x[KK];
			x[LL] = modDiff(x[LL], x[KK]);
		}
		if (ss) {
			ss >>= 1;
		} else {
			t--;
		}
	}
	for (j = 0; j < LL; j++) {
		ranX[j + KK - LL] = x[j];
	}
	for (; j < KK; j++) {
		ranX[j - LL] = x[j];
	}
	// Ten full passes throw away the first outputs after seeding.
	for (j = 0; j < 10; j++) {
		ranArray(x, KK + KK - 1);
	}
	started = true;
}

void seedRandom(int32_t seed) {
	logInfo("Seeded RNG with: " + std::to_string(seed));
	ranStart(seed);
	int32_t scratch[256];
	for (int i = 0; i < 256; ++i) {
		ranArray(scratch, 256);
	}
}

int32_t randomInt() {
	if (!started) {
		ranStart(314159);
	}
	// Only the first value of the pass is returned; the rest are discarded.
	ranArray(drawBuffer, QUALITY);
	return drawBuffer[0];
}

float randomFloat(float min, float max) {
	float unit = static_cast<float>(randomInt()) * (1.0f / static_cast<float>(MM));
	return min + (max - min) * unit;
}
