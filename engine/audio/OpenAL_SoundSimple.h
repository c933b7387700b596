#pragma once

#include "audio/OpenAL_Sound.h"

// A whole decoded file played from one buffer. `currentSample` is the frame offset at the last
// update, or -1 when the sound is neither playing nor paused.
class OpenAL_SoundSimple : public OpenAL_Sound {
public:
	OpenAL_SoundSimple(const char* file, bool positional, bool autoRelease, std::string category);

	void update(Step* step) override;
};
