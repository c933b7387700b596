/*
 * Exercises fern::Event and EventManager as a queue, and the Event constructor that reads JSON.
 * Events are queued by triggerEvent or queueEvent and delivered only by update, which runs
 * listeners in registration order, deletes each event after delivery and passes it depth-first to
 * child managers. The JSON constructor takes the tag from "type" and each "args" entry from its
 * "value" and optional "type", with type names matched regardless of case. A value of the wrong
 * kind or out of range is skipped with a warning, even when throwOnError is set, while an unknown
 * type name logs an error that throws under throwOnError. Tests that set the global throwOnError
 * clear it again before they end.
 */
#include "core/Event.h"
#include "core/EventManager.h"
#include "core/Log.h"

#include "JsonText.h"
#include "LogCapture.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <json/json.h>
#include <memory>
#include <string>
#include <vector>

using fern::Event;
using fern::EventManager;

namespace {

// Tells the test when the manager has deleted it.
class TrackedEvent : public Event {
public:
	// Keeps a pointer to a flag the test owns, so that flag must outlive the event.
	TrackedEvent(const char* tag, bool* deleted) : Event(tag), deleted(deleted) {}
	// Setting the flag here is the only way the tests can see when the manager deletes an event it
	// owns.
	~TrackedEvent() override { *deleted = true; }

private:
	bool* deleted;
};

// Ownership passes to the manager through the unique_ptr, so the test must not delete the event
// itself.
void queueTracked(EventManager& manager, const char* tag, bool* deleted) {
	manager.queueEvent(std::make_unique<TrackedEvent>(tag, deleted));
}

} // namespace

// A listener added while event 1 is being delivered does not receive event 1. It receives event 2,
// after the listeners that were already registered: "late 2" follows "second 2".
TEST(EventManagerTest, ListenersRunInRegistrationOrderAndLateListenersWaitForTheNextEvent) {
	EventManager manager;
	std::vector<std::string> calls;
	manager.addEventListener("ping", [&](Event* event) {
		calls.push_back("first " + event->stringData["n"]);
		if (event->stringData["n"] == "1") {
			manager.addEventListener("ping", [&](Event* late) { calls.push_back("late " + late->stringData["n"]); });
		}
	});
	manager.addEventListener("ping", [&](Event* event) { calls.push_back("second " + event->stringData["n"]); });
	manager.addEventListener("other", [&](Event*) { calls.push_back("other"); });

	manager.triggerEvent("ping");
	// queue.back() is the event just queued by triggerEvent, so its "n" can be set before update
	// delivers it.
	manager.queue.back()->setStringData("n", "1");
	manager.triggerEvent("ping");
	manager.queue.back()->setStringData("n", "2");
	EXPECT_TRUE(calls.empty()) << "raising an event must not deliver it";

	// Trace: event 1 goes to first and then second, and first registers the late listener. Event 2
	// then goes to first, second and late. Event 1 does not register another listener, because "n"
	// is "2" by then.
	manager.update(nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2", "late 2"}));
	EXPECT_TRUE(manager.queue.empty());
}

// An event raised inside a listener goes to the back of the queue and is still delivered by the
// same update, after events that were queued earlier. While it is delivered, both manager and
// handler point to the manager that delivers it.
TEST(EventManagerTest, EventsRaisedDuringDeliveryAreDeliveredLaterInTheSameUpdate) {
	EventManager manager;
	std::vector<std::string> calls;
	manager.addEventListener("a", [&](Event* event) {
		calls.push_back("a");
		EXPECT_EQ(event->manager, &manager);
		EXPECT_EQ(event->handler, &manager);
		manager.triggerEvent("c");
	});
	manager.addEventListener("b", [&](Event*) { calls.push_back("b"); });
	manager.addEventListener("c", [&](Event*) { calls.push_back("c"); });

	manager.triggerEvent("a");
	manager.triggerEvent("b");
	manager.update(nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_TRUE(manager.queue.empty());

	// The queue was emptied by the first update, so a second update finds nothing to deliver.
	manager.update(nullptr);
	EXPECT_EQ(calls.size(), 3u) << "nothing is delivered twice";
}

// An event built in code keeps its place among events raised by triggerEvent, so the three are
// delivered in the order they were queued.
TEST(EventManagerTest, EventBuiltInCodeIsQueuedAsTriggerEventQueuesItsOwn) {
	EventManager manager;
	std::vector<std::string> calls;
	for (const char* tag : {"a", "built", "c"}) {
		manager.addEventListener(tag, [&](Event* event) {
			EXPECT_EQ(event->manager, &manager) << event->tag;
			const auto delta = event->floatData.find("delta");
			// std::to_string prints a float with six decimals, which is why the expected text is
			// "built 1.500000".
			calls.push_back(event->tag + (delta != event->floatData.end() ? " " + std::to_string(delta->second) : ""));
		});
	}
	manager.triggerEvent("a");
	auto built = std::make_unique<Event>("built");
	built->setFloatData("delta", 1.5f);
	manager.queueEvent(std::move(built));
	manager.triggerEvent("c");
	EXPECT_TRUE(calls.empty()) << "queueing an event must not deliver it";
	manager.update(nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"a", "built 1.500000", "c"}));
	EXPECT_TRUE(manager.queue.empty());
}

// An event that no listener receives is still deleted at the next update instead of staying in the
// queue.
TEST(EventManagerTest, EventWithoutListenerIsDeletedAtTheNextUpdate) {
	EventManager manager;
	bool deleted = false;
	queueTracked(manager, "nobody", &deleted);
	EXPECT_FALSE(deleted);
	manager.update(nullptr);
	EXPECT_TRUE(deleted);
	EXPECT_TRUE(manager.queue.empty());
}

// When the manager goes out of scope it deletes the events still queued without delivering them.
// FAIL in the listener would report a failure if one were delivered.
TEST(EventManagerTest, DestructionDeletesEventsStillQueued) {
	bool firstDeleted = false;
	bool secondDeleted = false;
	{
		EventManager manager;
		manager.addEventListener("x", [](Event*) { FAIL() << "queued events are not delivered at destruction"; });
		queueTracked(manager, "x", &firstDeleted);
		queueTracked(manager, "x", &secondDeleted);
	}
	EXPECT_TRUE(firstDeleted);
	EXPECT_TRUE(secondDeleted);
}

// The exception leaves update, but the event being delivered is deleted first. The event queued
// behind it stays in the queue and is delivered by the next update.
TEST(EventManagerTest, EventIsDeletedWhenAListenerThrows) {
	bool deleted = false;
	bool laterDeleted = false;
	EventManager manager;
	manager.addEventListener("bad", [](Event*) { throw FernException("listener failed"); });
	queueTracked(manager, "bad", &deleted);
	queueTracked(manager, "later", &laterDeleted);
	EXPECT_THROW(manager.update(nullptr), FernException);
	EXPECT_TRUE(deleted);
	EXPECT_FALSE(laterDeleted);
	ASSERT_EQ(manager.queue.size(), 1u);
	manager.update(nullptr);
	EXPECT_TRUE(laterDeleted);
}

// The parent and child links are set by hand on both sides. Delivery is pre-order: root, then
// child and child's own subtree, then sibling, following each children list in order. handler is
// the manager whose listener is running.
TEST(EventManagerTest, HandledEventsPassDepthFirstToChildren) {
	EventManager root;
	EventManager child;
	EventManager grandchild;
	EventManager sibling;
	root.children = {&child, &sibling};
	child.parents = {&root};
	child.children = {&grandchild};
	grandchild.parents = {&child};
	sibling.parents = {&root};

	std::vector<std::string> calls;
	auto record = [&](const std::string& who, EventManager* expectedHandler) {
		return [&calls, who, expectedHandler](Event* event) {
			EXPECT_EQ(event->handler, expectedHandler);
			calls.push_back(who);
		};
	};
	root.addEventListener("go", record("root", &root));
	child.addEventListener("go", record("child", &child));
	grandchild.addEventListener("go", record("grandchild", &grandchild));
	sibling.addEventListener("go", record("sibling", &sibling));

	root.triggerEvent("go");
	root.update(nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"root", "child", "grandchild", "sibling"}));
}

TEST(EventManagerTest, OneCallUnlinksBothSidesAndDestructionUnlinks) {
	EventManager parent;
	EventManager other;
	parent.children = {&other};
	other.parents = {&parent};
	{
		// child is destroyed while parent still lists it, so the destructor must take it out of
		// parent's children.
		EventManager child;
		parent.children.push_back(&child);
		child.parents.push_back(&parent);
		// child goes out of scope here and must not stay in parent's list.
	}
	EXPECT_EQ(parent.children, (std::vector<EventManager*>{&other}));

	// A single call on either side clears both lists.
	parent.removeChild(&other);
	EXPECT_TRUE(parent.children.empty());
	EXPECT_TRUE(other.parents.empty());

	parent.children = {&other};
	other.parents = {&parent};
	other.removeParent(&parent);
	EXPECT_TRUE(parent.children.empty());
	EXPECT_TRUE(other.parents.empty());
}

// Each setter replaces the value for a key that is already there. setIntData takes the value
// before the key, unlike the other two setters.
TEST(EventTest, CodeBuiltEventSetsAndReplacesArguments) {
	Event byText("hello");
	Event byString(std::string("world"));
	EXPECT_EQ(byText.tag, "hello");
	EXPECT_EQ(byString.tag, "world");
	EXPECT_EQ(byText.manager, nullptr);
	EXPECT_EQ(byText.handler, nullptr);

	byText.setStringData("s", "one");
	byText.setStringData("s", "two");
	byText.setFloatData("f", 1.5f);
	byText.setIntData(7, "i");
	byText.setIntData(8, "i");
	EXPECT_EQ(byText.stringData, (std::map<std::string, std::string>{{"s", "two"}}));
	EXPECT_EQ(byText.floatData, (std::map<std::string, float>{{"f", 1.5f}}));
	EXPECT_EQ(byText.intData, (std::map<std::string, int32_t>{{"i", 8}}));
}

// "loud" has no type and a boolean value, and an untyped boolean stores nothing, so only three
// arguments are expected. Type names such as "float" match regardless of case.
TEST(EventJsonTest, ReadsTagAndEveryArgument) {
	LogCapture log;
	Event event(parseJsonText(R"({
		"type": "say",
		"args": {
			"speaker": {"value": "Ann", "type": "STRING"},
			"volume": {"value": 0.5, "type": "float"},
			"times": {"value": 3, "type": "INT"},
			"loud": {"value": true}
		}
	})"));
	EXPECT_EQ(event.tag, "say");
	EXPECT_EQ(event.stringData, (std::map<std::string, std::string>{{"speaker", "Ann"}}));
	EXPECT_EQ(event.floatData, (std::map<std::string, float>{{"volume", 0.5f}}));
	EXPECT_EQ(event.intData, (std::map<std::string, int32_t>{{"times", 3}}));
	EXPECT_EQ(event.manager, nullptr);
	EXPECT_EQ(event.handler, nullptr);
	EXPECT_TRUE(log.messages.empty());
}

// Missing "type" and "args" are not warned about: the event is simply left empty.
TEST(EventJsonTest, MissingTypeAndArgsGiveAnEmptyEvent) {
	LogCapture log;
	Event event(parseJsonText(R"({"other": 1})"));
	EXPECT_EQ(event.tag, "");
	EXPECT_TRUE(event.stringData.empty());
	EXPECT_TRUE(event.floatData.empty());
	EXPECT_TRUE(event.intData.empty());
	EXPECT_TRUE(log.messages.empty());
}

// Each malformed shape is only a warning, so setting throwOnError proves none of them throws. An
// "args" that is not an object loses the arguments but keeps the tag. A "type" that is not text
// loses the tag. A root that is not an object loses everything.
TEST(EventJsonTest, MalformedShapesAreWarnedAboutNotFatal) {
	throwOnError = true;
	struct Case {
		const char* json;
		const char* tag;
		const char* warning;
	};
	const Case cases[] = {
	    {R"({"type": "t", "args": [1, 2]})", "t", "Event arguments skipped: \"args\" is not an object"},
	    {R"({"type": "t", "args": "x"})", "t", "Event arguments skipped: \"args\" is not an object"},
	    {R"({"type": ["t"]})", "", "Event type ignored: \"type\" is not text"},
	    {R"([{"type": "t"}])", "", "Event skipped: the event JSON is not an object"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.json);
		LogCapture log;
		Event event(parseJsonText(c.json));
		EXPECT_EQ(event.tag, c.tag);
		EXPECT_TRUE(event.stringData.empty() && event.floatData.empty() && event.intData.empty());
		EXPECT_EQ(log.of(LogLevel::Warning), std::vector<std::string>{c.warning});
		EXPECT_TRUE(log.of(LogLevel::Error).empty());
	}
	// Cleared so the global setting does not reach later tests.
	throwOnError = false;
}

namespace {

// Records which of the three maps should hold argument "a", if any.
enum class Stored { NOTHING, FLOAT, INT, STRING };

// One row of the argument table. The value field for the kind named by stored is the one checked.
struct ArgumentCase {
	const char* entry; // the JSON of args["a"]
	Stored stored;
	float floatValue;
	int32_t intValue;
	const char* stringValue;
	const char* warning; // expected warning, or null
	const char* error;   // expected error, or null
};

// Shared by several rows, which must match the logged text exactly.
const char* const BEYOND_FLOAT = "Event argument \"a\" skipped: the number is beyond float range";
const char* const BEYOND_INT = "Event argument \"a\" skipped: the number is beyond int range";

// clang-format off
const ArgumentCase ARGUMENT_CASES[] = {
	// Declared float, any spelling; DOUBLE is stored as float.
	{R"({"value": 1.5, "type": "float"})", Stored::FLOAT, 1.5f, 0, "", nullptr, nullptr},
	{R"({"value": 2, "type": "Float"})", Stored::FLOAT, 2.0f, 0, "", nullptr, nullptr},
	{R"({"value": 0.1, "type": "DOUBLE"})", Stored::FLOAT, 0.1f, 0, "", nullptr, nullptr},
	{R"({"value": -3.25, "type": "FLOAT"})", Stored::FLOAT, -3.25f, 0, "", nullptr, nullptr},
	{R"({"value": true, "type": "FLOAT"})", Stored::FLOAT, 1.0f, 0, "", nullptr, nullptr},
	{R"({"value": null, "type": "FLOAT"})", Stored::FLOAT, 0.0f, 0, "", nullptr, nullptr},
	{R"({"type": "FLOAT"})", Stored::FLOAT, 0.0f, 0, "", nullptr, nullptr},
	{R"({"value": 3.4028234663852886e38, "type": "FLOAT"})", Stored::FLOAT, FLT_MAX, 0, "", nullptr, nullptr},
	// Declared int.
	{R"({"value": 7, "type": "INT"})", Stored::INT, 0, 7, "", nullptr, nullptr},
	{R"({"value": -2, "type": "int"})", Stored::INT, 0, -2, "", nullptr, nullptr},
	{R"({"value": 3.9, "type": "Int"})", Stored::INT, 0, 3, "", nullptr, nullptr},
	{R"({"value": false, "type": "INT"})", Stored::INT, 0, 0, "", nullptr, nullptr},
	{R"({"value": -2147483648, "type": "INT"})", Stored::INT, 0, INT32_MIN, "", nullptr, nullptr},
	// Declared string: numbers and booleans give their JSON text, null the empty text.
	{R"({"value": "hello", "type": "STRING"})", Stored::STRING, 0, 0, "hello", nullptr, nullptr},
	{R"({"value": 5, "type": "string"})", Stored::STRING, 0, 0, "5", nullptr, nullptr},
	{R"({"value": true, "type": "STRING"})", Stored::STRING, 0, 0, "true", nullptr, nullptr},
	{R"({"value": null, "type": "STRING"})", Stored::STRING, 0, 0, "", nullptr, nullptr},
	// No type (missing or "NO_TYPE"): the value's own kind decides.
	{R"({"value": 4})", Stored::FLOAT, 4.0f, 0, "", nullptr, nullptr},
	{R"({"value": 2.5})", Stored::FLOAT, 2.5f, 0, "", nullptr, nullptr},
	{R"({"value": "x"})", Stored::STRING, 0, 0, "x", nullptr, nullptr},
	{R"({"value": 4, "type": "NO_TYPE"})", Stored::FLOAT, 4.0f, 0, "", nullptr, nullptr},
	{R"({"value": "x", "type": "no_type"})", Stored::STRING, 0, 0, "x", nullptr, nullptr},
	{R"({"value": true})", Stored::NOTHING, 0, 0, "", nullptr, nullptr},
	{R"({"value": null})", Stored::NOTHING, 0, 0, "", nullptr, nullptr},
	{R"({})", Stored::NOTHING, 0, 0, "", nullptr, nullptr},
	{R"({"value": [1, 2]})", Stored::NOTHING, 0, 0, "", nullptr, nullptr},
	{R"({"value": {"b": 1}, "type": "NO_TYPE"})", Stored::NOTHING, 0, 0, "", nullptr, nullptr},
	// Values their declared type cannot take: skipped with a warning.
	{R"({"value": "1.5", "type": "FLOAT"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: a string cannot be read as FLOAT", nullptr},
	{R"({"value": [1], "type": "double"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: an array cannot be read as DOUBLE", nullptr},
	{R"({"value": "7", "type": "INT"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: a string cannot be read as INT", nullptr},
	{R"({"value": {}, "type": "int"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: an object cannot be read as INT", nullptr},
	{R"({"value": [1, 2], "type": "STRING"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: an array cannot be read as STRING", nullptr},
	{R"({"value": {"b": 1}, "type": "STRING"})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: an object cannot be read as STRING", nullptr},
	{R"({"value": 1e300, "type": "FLOAT"})", Stored::NOTHING, 0, 0, "", BEYOND_FLOAT, nullptr},
	{R"({"value": -1e39, "type": "FLOAT"})", Stored::NOTHING, 0, 0, "", BEYOND_FLOAT, nullptr},
	{R"({"value": 1e300})", Stored::NOTHING, 0, 0, "", BEYOND_FLOAT, nullptr},
	{R"({"value": 2147483648, "type": "INT"})", Stored::NOTHING, 0, 0, "", BEYOND_INT, nullptr},
	{R"({"value": -3e9, "type": "INT"})", Stored::NOTHING, 0, 0, "", BEYOND_INT, nullptr},
	{R"({"value": 9223372036854775807, "type": "INT"})", Stored::NOTHING, 0, 0, "", BEYOND_INT, nullptr},
	// Entries that are not argument objects.
	{R"(5)", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: the entry is not an object", nullptr},
	{R"(["FLOAT", 1])", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: the entry is not an object", nullptr},
	{R"({"value": 1, "type": ["FLOAT"]})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: its type is not text", nullptr},
	{R"({"value": 1, "type": 2})", Stored::NOTHING, 0, 0, "", "Event argument \"a\" skipped: its type is not text", nullptr},
	// A type text that names no kind.
	{R"({"value": 1, "type": "VECTOR"})", Stored::NOTHING, 0, 0, "", nullptr, "Invalid argument type"},
	{R"({"value": 1, "type": ""})", Stored::NOTHING, 0, 0, "", nullptr, "Invalid argument type"},
};
// clang-format on

} // namespace

TEST(EventJsonTest, ArgumentTable) {
	for (const ArgumentCase& c : ARGUMENT_CASES) {
		SCOPED_TRACE(c.entry);
		LogCapture log;
		// For example, the row 5 gives {"type": "t", "args": {"a": 5}}.
		Event event(parseJsonText(std::string(R"({"type": "t", "args": {"a": )") + c.entry + "}}"));
		EXPECT_EQ(event.tag, "t");

		EXPECT_EQ(event.floatData.count("a"), c.stored == Stored::FLOAT ? 1u : 0u);
		EXPECT_EQ(event.intData.count("a"), c.stored == Stored::INT ? 1u : 0u);
		EXPECT_EQ(event.stringData.count("a"), c.stored == Stored::STRING ? 1u : 0u);
		// The total size across the maps shows that no key other than "a" was stored.
		EXPECT_EQ(event.floatData.size() + event.intData.size() + event.stringData.size(),
		          c.stored == Stored::NOTHING ? 0u : 1u);
		if (c.stored == Stored::FLOAT) {
			EXPECT_EQ(event.floatData["a"], c.floatValue);
		} else if (c.stored == Stored::INT) {
			EXPECT_EQ(event.intData["a"], c.intValue);
		} else if (c.stored == Stored::STRING) {
			EXPECT_EQ(event.stringData["a"], c.stringValue);
		}

		std::vector<std::string> expectedWarnings;
		if (c.warning != nullptr) {
			expectedWarnings.push_back(c.warning);
		}
		std::vector<std::string> expectedErrors;
		if (c.error != nullptr) {
			expectedErrors.push_back(c.error);
		}
		EXPECT_EQ(log.of(LogLevel::Warning), expectedWarnings);
		EXPECT_EQ(log.of(LogLevel::Error), expectedErrors);
	}
}

// The "good" argument is still read between the two bad ones, so a skipped argument does not stop
// the ones after it.
TEST(EventJsonTest, WrongKindsDoNotEndTheProgramEvenWithThrowOnError) {
	throwOnError = true;
	LogCapture log;
	Event event(parseJsonText(R"({"type": "t", "args": {
		"bad": {"value": "abc", "type": "FLOAT"},
		"good": {"value": 2, "type": "INT"},
		"huge": {"value": 1e300, "type": "FLOAT"}
	}})"));
	// Reset right after construction, before any check can fail.
	throwOnError = false;
	EXPECT_EQ(event.intData, (std::map<std::string, int32_t>{{"good", 2}}));
	EXPECT_TRUE(event.floatData.empty());
	EXPECT_EQ(log.of(LogLevel::Warning),
	          (std::vector<std::string>{"Event argument \"bad\" skipped: a string cannot be read as FLOAT",
	                                    "Event argument \"huge\" skipped: the number is beyond float range"}));
}

// The error is logged before it is thrown, so the log holds it even though the Event is never
// finished.
TEST(EventJsonTest, UnknownTypeThrowsWithThrowOnError) {
	throwOnError = true;
	LogCapture log;
	try {
		Event event(parseJsonText(R"({"type": "t", "args": {"a": {"value": 1, "type": "vector"}}})"));
		ADD_FAILURE() << "an unknown argument type must raise the error";
	} catch (const FernException& error) {
		EXPECT_STREQ(error.what(), "Invalid argument type");
	}
	throwOnError = false;
	EXPECT_EQ(log.of(LogLevel::Error), std::vector<std::string>{"Invalid argument type"});
}

// Names added to argumentTypeTable behave like the built-in ones. "real" matches "REAL", "Text"
// stores 12 as "12", and "WHOLE" truncates 9.7 to 9. The warning names the type as it is
// registered ("WHOLE"), not as it is written ("whole").
TEST(EventJsonTest, ArgumentTypeTableAddsTypeNames) {
	fern::argumentTypeTable["REAL"] = fern::ARGUMENT_FLOAT;
	fern::argumentTypeTable["TEXT"] = fern::ARGUMENT_STRING;
	fern::argumentTypeTable["WHOLE"] = fern::ARGUMENT_INT;
	LogCapture log;
	Event event(parseJsonText(R"({"type": "t", "args": {
		"r": {"value": 1.25, "type": "real"},
		"s": {"value": 12, "type": "Text"},
		"w": {"value": 9.7, "type": "WHOLE"},
		"bad": {"value": "x", "type": "whole"}
	}})"));
	// Emptied right after the event is built, so the added names do not stay in the global table
	// for later tests.
	fern::argumentTypeTable.clear();
	EXPECT_EQ(event.floatData, (std::map<std::string, float>{{"r", 1.25f}}));
	EXPECT_EQ(event.stringData, (std::map<std::string, std::string>{{"s", "12"}}));
	EXPECT_EQ(event.intData, (std::map<std::string, int32_t>{{"w", 9}}));
	EXPECT_EQ(log.of(LogLevel::Warning),
	          std::vector<std::string>{"Event argument \"bad\" skipped: a string cannot be read as WHOLE"});
	EXPECT_TRUE(log.of(LogLevel::Error).empty());
}
