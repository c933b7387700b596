#pragma once

#include <cstdint>

// Knuth's lagged-Fibonacci generator (TAOCP vol. 2, 3.6), modulus 2^30. One process-wide stream.
void ranStart(int32_t seed);
void ranArray(int32_t* values, int n);
void seedRandom(int32_t seed);
// In [0, 2^30); every draw runs a full 1009-value pass.
int32_t randomInt();
// In [min, max], the upper end included.
float randomFloat(float min, float max);
