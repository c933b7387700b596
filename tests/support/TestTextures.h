#pragma once

// Textures made in memory, without files.

#include "render/ProgrammaticTexture.h"

#include <cstdint>
#include <vector>

class Texture;

// Sets the size fields a texture's upload and save read.
void sizeTexture(Texture* texture, int width, int height, int channels);

// A malloc'd copy, as textures own their pixels with malloc/free.
uint8_t* mallocCopy(const std::vector<uint8_t>& pixels);

// A width x height texture holding the given bytes (row 0 first), without any GL object.
ProgrammaticTexture* heldTexture(int width, int height, int channels, const std::vector<uint8_t>& bytes);
// The same, uploaded without mipmaps (needs a context).
ProgrammaticTexture* memoryTexture(int width, int height, int channels, const std::vector<uint8_t>& bytes);
