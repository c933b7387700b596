#pragma once

#include "content/Asset.h"

class OpenAL_Sound;

// "audio": a sound file under "assets/audio/", decoded whole, played from one buffer or streamed.
// Keys: "src", "stream" (false), "positional" (false), "category" ("other"). The first sound of
// the process opens the audio device.
class AssetAudio : public Asset {
public:
	// 4410 samples per chunk through a ring of 4 buffers.
	static constexpr int STREAM_SAMPLES_PER_CHUNK = 4410;
	static constexpr int STREAM_BUFFERS = 4;

	// Owned; an OpenAL_SoundSimple, or an OpenAL_SoundStream when streamed.
	OpenAL_Sound* sound = nullptr;

	AssetAudio(const Json::Value& json, Scenario* scenario);
	~AssetAudio() override;

	static Asset* create(Json::Value json, Scenario* scenario);

	void load() override;
	void unload() override;
};
