#include "MY_ResourceManager.h"

#include "content/Scenario.h"

MY_ResourceManager::MY_ResourceManager() {
	scenario = new Scenario("assets/scenario.json");
	resources.push_back(scenario);
	load();
}

MY_ResourceManager::~MY_ResourceManager() {
	unload();
	destruct();
}
