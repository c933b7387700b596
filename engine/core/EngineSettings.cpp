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
	double kept = fps;
	if (!(fps > 0.0)) {
		kept = EngineSettings::DEFAULT_FPS;
	} else {
		kept = std::min(std::max(fps, EngineSettings::MIN_FPS), EngineSettings::MAX_FPS);
	}
	if (kept != fps) {
		logWarning("Settings \"fps\" " + numberText(fps) + " is out of range (" + numberText(EngineSettings::MIN_FPS) + " to "
			+ numberText(EngineSettings::MAX_FPS) + "); using " + numberText(kept));
	}
	return kept;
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
	std::string text = readWholeFile(path);

	Json::Value root;
	std::string problem;
	if (!parseJson(text, path, root, problem)) {
		logError(problem);
		return;
	}

	// JsonCpp throws on a value of the wrong kind: such a file or member keeps the defaults.
	if (!root.isObject() && !root.isNull()) {
		logError("JSON parse failed: \"" + path + "\" does not hold an object");
		return;
	}
	auto member = [](const Json::Value& object, const char* key, Json::ValueType kind, const Json::Value& fallback) {
		const Json::Value value = object.get(key, fallback);
		if (value.isConvertibleTo(kind)) {
			return value;
		}
		logWarning(std::string("Settings \"") + key + "\" is of the wrong kind; using its default");
		return fallback;
	};

	fullscreen = member(root, "fullscreen", Json::booleanValue, false).asBool();
	Json::Value resolutionValue = root.get("resolution", Json::Value());
	if (!resolutionValue.isObject() && !resolutionValue.isNull()) {
		logWarning("Settings \"resolution\" is not an object; using 0 by 0");
		resolutionValue = Json::Value();
	}
	resolution.y = member(resolutionValue, "y", Json::intValue, 0).asInt();
	resolution.x = member(resolutionValue, "x", Json::intValue, 0).asInt();
	fps = frameRateInRange(member(root, "fps", Json::realValue, DEFAULT_FPS).asDouble());
	rngSeed = member(root, "rngSeed", Json::intValue, 0).asInt();
	monitor = member(root, "monitor", Json::intValue, 0).asInt();
	useLibOVR = member(root, "useLibOVR", Json::booleanValue, false).asBool();
	nodeCounting = member(root, "nodeCounting", Json::booleanValue, false).asBool();
	title = member(root, "title", Json::stringValue, "Untitled").asString();

	for (const char* name : {"other", "sfx", "music", "voice", "master"}) {
		gain[name] = 1.0f;
	}
	const Json::Value gainValue = root.get("gain", Json::Value());
	if (gainValue.isObject()) {
		for (const std::string& name : gainValue.getMemberNames()) {
			gain[name] = member(gainValue, name.c_str(), Json::realValue, 1.0f).asFloat();
		}
	}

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
