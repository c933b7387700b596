#include "core/EngineSettings.h"

#include "core/FileUtils.h"
#include "core/JsonFile.h"
#include "core/Log.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <json/json.h>
#include <memory>
#include <sstream>

EngineSettings engineSettings;

namespace {

std::string numberText(double value) {
	std::ostringstream text;
	text << value;
	return text.str();
}

// A rate of 0 or below (or not a number) means nothing: the default. Others are clamped.
double frameRateInRange(double fps) {
	const double kept =
		fps > 0.0 ? std::clamp(fps, EngineSettings::MIN_FPS, EngineSettings::MAX_FPS) : EngineSettings::DEFAULT_FPS;
	if (kept != fps) {
		logWarning("Settings \"fps\" " + numberText(fps) + " is out of range (" + numberText(EngineSettings::MIN_FPS) + " to "
			+ numberText(EngineSettings::MAX_FPS) + "); using " + numberText(kept));
	}
	return kept;
}

// The member when it has the kind asked for; otherwise (with a warning) the fallback. JsonCpp
// throws on a value of the wrong kind, so nothing is read before it is checked.
Json::Value memberOfKind(const Json::Value& object, const char* key, Json::ValueType kind, const Json::Value& fallback) {
	const Json::Value value = object.get(key, fallback);
	if (value.isConvertibleTo(kind)) {
		return value;
	}
	logWarning(std::string("Settings \"") + key + "\" is of the wrong kind; using its default");
	return fallback;
}

// Parses the file into `root`: false, after the error, when it is no JSON or holds no object (null
// counts as an object without members). The record then keeps its values.
bool readSettingsRoot(const std::string& path, Json::Value& root) {
	std::string problem;
	if (!parseJson(readWholeFile(path), path, root, problem)) {
		logError(problem);
		return false;
	}
	if (!root.isObject() && !root.isNull()) {
		logError("JSON parse failed: \"" + path + "\" does not hold an object");
		return false;
	}
	return true;
}

// "resolution" as a (possibly null) object: anything else reads as 0 by 0.
Json::Value resolutionObject(const Json::Value& root) {
	const Json::Value value = root.get("resolution", Json::Value());
	if (!value.isObject() && !value.isNull()) {
		logWarning("Settings \"resolution\" is not an object; using 0 by 0");
		return Json::Value();
	}
	return value;
}

// Every value but the gains; a member of the wrong kind keeps its default. Read in this order,
// so that the warnings come in it.
void readValues(EngineSettings& settings, const Json::Value& root) {
	settings.fullscreen = memberOfKind(root, "fullscreen", Json::booleanValue, false).asBool();
	const Json::Value resolution = resolutionObject(root);
	settings.resolution.y = memberOfKind(resolution, "y", Json::intValue, 0).asInt();
	settings.resolution.x = memberOfKind(resolution, "x", Json::intValue, 0).asInt();
	settings.fps = frameRateInRange(memberOfKind(root, "fps", Json::realValue, EngineSettings::DEFAULT_FPS).asDouble());
	settings.rngSeed = memberOfKind(root, "rngSeed", Json::intValue, 0).asInt();
	settings.monitor = memberOfKind(root, "monitor", Json::intValue, 0).asInt();
	settings.useLibOVR = memberOfKind(root, "useLibOVR", Json::booleanValue, false).asBool();
	settings.nodeCounting = memberOfKind(root, "nodeCounting", Json::booleanValue, false).asBool();
	settings.title = memberOfKind(root, "title", Json::stringValue, "Untitled").asString();
}

// The five categories at 1, then every member of a "gain" object over them.
void readGains(std::map<std::string, float>& gain, const Json::Value& root) {
	for (const char* name : {"other", "sfx", "music", "voice", "master"}) {
		gain[name] = 1.0f;
	}
	const Json::Value gainValue = root.get("gain", Json::Value());
	if (!gainValue.isObject()) {
		return;
	}
	for (const std::string& name : gainValue.getMemberNames()) {
		gain[name] = memberOfKind(gainValue, name.c_str(), Json::realValue, 1.0f).asFloat();
	}
}

} // namespace

void EngineSettings::load(const std::string& path) {
	// Only a truly absent file is written with defaults; an unreadable one keeps its content.
	if (!fileExists(path) && !filePresent(path)) {
		fullscreen = false;
		resolution.x = 0;
		resolution.y = 0;
		fps = DEFAULT_FPS;
		save(path);
	}
	createFileIfMissing(path);
	Json::Value root;
	if (!readSettingsRoot(path, root)) {
		return;
	}
	readValues(*this, root);
	readGains(gain, root);
	if (rngSeed < 0) {
		rngSeed = static_cast<int32_t>(static_cast<int64_t>(std::time(nullptr)));
	}
}

void EngineSettings::save(const std::string& path) const {
	Json::Value root(Json::objectValue);
	root["fullscreen"] = fullscreen;
	root["resolution"]["x"] = resolution.x;
	root["resolution"]["y"] = resolution.y;
	root["fps"] = fps;
	root["rngSeed"] = rngSeed;
	root["monitor"] = monitor;
	root["useLibOVR"] = useLibOVR;
	root["nodeCounting"] = nodeCounting;
	root["title"] = title;
	root["gain"] = Json::Value();
	for (const auto& entry : gain) {
		root["gain"][entry.first] = entry.second;
	}

	std::ofstream file(path, std::ios::trunc);
	if (!file.is_open()) {
		return;
	}
	Json::StreamWriterBuilder builder;
	std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
	writer->write(root, &file);
}
