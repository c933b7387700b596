#pragma once

#include "content/Asset.h"

#include <vector>

class TriMesh;

// "mesh": every shape of an OBJ file under "assets/meshes/", or a unit cube when the entry names
// no file or the file holds no faces. Building the meshes needs a current GL context.
class AssetMesh : public Asset {
public:
	// Owned, in file order; never empty.
	std::vector<TriMesh*> meshes;

	AssetMesh(const Json::Value& json, Scenario* scenario);
	~AssetMesh() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	void load() override;
	void unload() override;

private:
	void addCube();
};
