#pragma once

#include "core/Node.h"

#include <AL/al.h>
#include <AL/alc.h>

// The sound device. Every audio class derives from this (virtually, constructed first), so the
// device and context exist before the first OpenAL call of any audio object.
//
// Without a device the program runs on silently: OpenAL calls without a current context do
// nothing and leave their output parameters untouched, so every id starts at 0 and every
// queried value starts from a safe default.
class NodeOpenAL : public virtual Node {
public:
	static bool initialized;
	static ALCdevice* device;
	static ALCcontext* context;

	NodeOpenAL();
};

// Opens the default device and one 44100 Hz context once per run and sets up the fixed listener.
void initOpenAL();
// Engine teardown: destroys the context and closes the device when they were opened. A later
// audio object opens them again.
void closeOpenAL();
