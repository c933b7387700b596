/*
 * A mesh drawn with GL_QUADS; otherwise a plain MeshInterface.
 */
#include "render/QuadMesh.h"

QuadMesh::QuadMesh(bool autoReleaseIn) : MeshInterface(GL_QUADS, autoReleaseIn) {}
