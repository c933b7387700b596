#pragma once

#include "content/ResourceManager.h"

// The game's catalogue: "assets/scenario.json", loaded for the whole run.
class MY_ResourceManager : public ResourceManager {
public:
	MY_ResourceManager();
	~MY_ResourceManager() override;
};
