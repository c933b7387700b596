#pragma once

class MeshInterface;
class Texture;

// The catalogue's meshes outlive the scenes that dress them: a scene built again must not stack
// a second copy of the same texture on them.
void addTextureOnce(MeshInterface* mesh, Texture* texture);
