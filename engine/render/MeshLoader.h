#pragma once

#include <string>
#include <vector>

class TriMesh;

// One triangle mesh per shape of an OBJ file, in file order. Each shape gets its own vertices:
// one per distinct position/normal/texture-coordinate triple its faces use, white, with the
// texture's v flipped (1 - v) so that image row 0 is the top. Materials are parsed but unused.
// A file that cannot be read (missing, not a regular file, beyond the mesh size limit), cannot be
// parsed, or whose faces name a position, normal or texture coordinate that does not exist, is an
// error (logError: it raises FernException while errors do); when the error does not raise, the
// file gives no meshes at all, never part of them.
// A named MTL file is checked the same way; one that cannot be read is only a warning.
std::vector<TriMesh*> loadMeshFromObj(const std::string& path, bool autoRelease);
