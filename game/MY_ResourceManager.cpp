#include "MY_ResourceManager.h"

#include "content/Scenario.h"

#include <exception>

MY_ResourceManager::MY_ResourceManager() {
	scenario = new Scenario("assets/scenario.json");
	resources.push_back(scenario);
	// A constructor that throws (an error that ends the program) runs no destructor, and the
	// shared list would keep the catalogue to the end: it comes down here as in the destructor.
	// The first error is the one that goes on.
	try {
		load();
	} catch (...) {
		try {
			unload();
		} catch (const std::exception&) {
		}
		destruct();
		throw;
	}
}

MY_ResourceManager::~MY_ResourceManager() {
	unload();
	destruct();
}
