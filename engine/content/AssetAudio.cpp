/*
 * Builds the sound an audio entry names: a streamed sound with the fixed chunk size and ring when
 * "stream" is set, else a whole-buffer sound. Both get the entry's category. Load and unload reach
 * the sound only when the loaded flag changes.
 */
#include "content/AssetAudio.h"

#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "content/ContentJson.h"

namespace {

const AssetSource SOURCE{"NO_AUDIO", "assets/audio/", "assets/engine basics/SCENE.ogg",
	"Loaded audio without a src: SCENE substitution in effect."};

} // namespace

AssetAudio::AssetAudio(const Json::Value& json, Scenario* scenarioIn) : Asset(json, scenarioIn) {
	const bool stream = content::entryFlag(json, "stream", false);
	const bool positional = content::entryFlag(json, "positional", false);
	const std::string category = content::entryText(json, "category", "other");
	const std::string path = resolveAssetSource(json, SOURCE);
	if (stream) {
		sound = new OpenAL_SoundStream(path.c_str(), positional, STREAM_SAMPLES_PER_CHUNK, STREAM_BUFFERS, category);
	} else {
		// Auto-release is off: the asset's destructor deletes the sound itself.
		sound = new OpenAL_SoundSimple(path.c_str(), positional, false, category);
	}
}

AssetAudio::~AssetAudio() {
	delete sound;
	sound = nullptr;
}

Asset* AssetAudio::create(Json::Value json, Scenario* scenario) {
	return new AssetAudio(json, scenario);
}

void AssetAudio::load() {
	if (!loaded) {
		sound->load();
	}
	NodeLoadable::load();
}

void AssetAudio::unload() {
	if (loaded) {
		sound->unload();
	}
	NodeLoadable::unload();
}
