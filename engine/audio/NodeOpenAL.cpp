#include "audio/NodeOpenAL.h"

bool NodeOpenAL::initialized = false;
ALCdevice* NodeOpenAL::device = nullptr;
ALCcontext* NodeOpenAL::context = nullptr;

NodeOpenAL::NodeOpenAL() {
	initOpenAL();
}

void initOpenAL() {
	if (NodeOpenAL::initialized) {
		return;
	}
	// A failed open is not retried: the run stays silent rather than probing every frame.
	NodeOpenAL::device = alcOpenDevice(nullptr);
	if (NodeOpenAL::device != nullptr) {
		const ALCint attributes[] = {ALC_FREQUENCY, 44100, 0};
		NodeOpenAL::context = alcCreateContext(NodeOpenAL::device, attributes);
		if (NodeOpenAL::context != nullptr) {
			alcMakeContextCurrent(NodeOpenAL::context);
		}
	}

	// The listener never moves: positional sources are heard relative to the origin, facing -z.
	alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
	alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
	const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
	alListenerfv(AL_ORIENTATION, orientation);

	NodeOpenAL::initialized = true;
}

void closeOpenAL() {
	if (!NodeOpenAL::initialized) {
		return;
	}
	if (NodeOpenAL::context != nullptr) {
		// A context must not be current while it is destroyed.
		alcMakeContextCurrent(nullptr);
		alcDestroyContext(NodeOpenAL::context);
		NodeOpenAL::context = nullptr;
	}
	if (NodeOpenAL::device != nullptr) {
		alcCloseDevice(NodeOpenAL::device);
		NodeOpenAL::device = nullptr;
	}
	NodeOpenAL::initialized = false;
}
