#pragma once

// Comparisons with a tolerance: read-back pixels and vectors.

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One RGBA pixel as GLTest::pixel reads it.
using Pixel = std::array<uint8_t, 4>;

// Opaque colours as they read back.
inline constexpr Pixel BLACK{0, 0, 0, 255};
inline constexpr Pixel RED{255, 0, 0, 255};
inline constexpr Pixel GREEN{0, 255, 0, 255};
inline constexpr Pixel BLUE{0, 0, 255, 255};
inline constexpr Pixel YELLOW{255, 255, 0, 255};
inline constexpr Pixel MAGENTA{255, 0, 255, 255};
inline constexpr Pixel WHITE{255, 255, 255, 255};

std::string describe(const Pixel& p);

// The pixel at column x of row y of an RGBA picture `width` pixels wide, rows in its own order.
Pixel pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);
// Whether two pixels show the same colour, whatever their alpha.
bool sameColour(const Pixel& a, const Pixel& b);

// Equal within `tolerance` per channel: blending and float-to-byte rounding differ by one.
::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance = 2);

void expectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what);
