#pragma once

#include "core/Node.h"

#include <cstdint>
#include <map>
#include <string>

namespace Json {
class Value;
}

namespace fern {

class EventManager;

// Kinds that an entry of argumentTypeTable maps a type name to.
enum ArgumentKind : int { ARGUMENT_FLOAT = 0, ARGUMENT_STRING = 1, ARGUMENT_INT = 2 };

// Further argument type names (upper case) accepted in event JSON, beyond FLOAT, DOUBLE, INT,
// STRING and NO_TYPE. Empty unless a program adds its own.
extern std::map<std::string, int> argumentTypeTable;

// A tagged message with named text, float and integer arguments. Owned by the queue it sits in.
class Event : public Node {
public:
	std::map<std::string, std::string> stringData;
	std::map<std::string, float> floatData;
	std::map<std::string, int32_t> intData;
	std::string tag;
	// The manager whose queue the event was put on.
	EventManager* manager = nullptr;
	// The manager whose listeners are being called with the event right now.
	EventManager* handler = nullptr;

	explicit Event(const char* tag);
	explicit Event(std::string tag);
	// Reads {"type": tag, "args": {name: {"value": v, "type": "FLOAT"|"INT"|"STRING"|...}}}.
	// Arguments that cannot be read as declared are skipped with a warning.
	explicit Event(const Json::Value& json);
	virtual ~Event();

	void setStringData(std::string name, std::string value);
	void setFloatData(std::string name, float value);
	// Value first, name second.
	void setIntData(int value, std::string name);

private:
	void readArgument(const std::string& name, const Json::Value& entry);
	// Reads the value as the kind says into the matching map; a value that does not fit is skipped.
	void storeArgument(const std::string& name, int kind, const Json::Value& value, const std::string& typeText);
};

} // namespace fern
