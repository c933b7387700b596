/*
 * Initialising succeeds, but create opens no device and nulls the handle; descriptions are all
 * zero.
 */
#include "core/Headset.h"

bool Headset::initialize() {
	return true;
}

bool Headset::create(Handle* handle) {
	*handle = nullptr;
	return false;
}

Headset::Description Headset::getDescription(Handle) {
	return Description();
}

void Headset::destroy(Handle) {}

void Headset::shutdown() {}
