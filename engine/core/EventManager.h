#pragma once

#include "core/NodeUpdatable.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fern {

class Event;

using EventListener = std::function<void(Event*)>;

// A FIFO queue of events and listeners by tag. Events are delivered at the manager's next
// update, never when they are raised.
class EventManager : public NodeUpdatable {
public:
	// Owned; deleted after delivery or with the manager.
	std::deque<Event*> queue;
	// Linked managers, not owned. Every event handled here is passed on to the children.
	std::vector<EventManager*> parents;
	std::vector<EventManager*> children;
	// Listeners by tag, in registration order.
	std::map<std::string, std::vector<EventListener>> listeners;

	EventManager();
	~EventManager() override;

	// Queues a new event with this tag; nothing is delivered now.
	void triggerEvent(std::string tag);
	// Queues an event built by the caller (with its arguments) as triggerEvent queues its own.
	void queueEvent(std::unique_ptr<Event> event);
	void addEventListener(std::string tag, EventListener listener);
	// Delivers one event at once to this manager's listeners and then to its children.
	void handle(Event* event);
	// Delivers and deletes the whole queue, including events queued while it runs.
	void update(Step* step) override;

	void removeParent(EventManager* parent);
	void removeChild(EventManager* child);
};

} // namespace fern
