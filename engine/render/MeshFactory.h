#pragma once

class QuadMesh;

// A cube of 24 white vertices, six faces (top, bottom, front, back, left, right) of four
// vertices each, texture coordinates (0, 0), (0, 1), (1, 1), (1, 0) per face. Auto-released.
QuadMesh* makeCubeMesh(float halfSize);

// A white square in the plane z = 0 facing +z; texture row v = 0 is at the top edge (+y).
QuadMesh* makePlaneMesh(bool autoRelease, float halfWidth, float halfHeight);
