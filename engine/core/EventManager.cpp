#include "core/EventManager.h"

#include "core/Event.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace fern {

EventManager::EventManager() = default;

EventManager::~EventManager() {
	for (Event* event : queue) {
		delete event;
	}
	queue.clear();
	while (!parents.empty()) {
		removeParent(parents.back());
	}
	while (!children.empty()) {
		removeChild(children.back());
	}
}

void EventManager::triggerEvent(std::string tag) {
	queueEvent(std::make_unique<Event>(std::move(tag)));
}

void EventManager::queueEvent(std::unique_ptr<Event> event) {
	event->manager = this;
	// Released only once the queue holds it.
	queue.push_back(event.get());
	event.release();
}

void EventManager::addEventListener(std::string tag, EventListener listener) {
	listeners[std::move(tag)].push_back(std::move(listener));
}

void EventManager::handle(Event* event) {
	// A copy, so listeners added while this event is delivered wait for the next one.
	std::vector<EventListener> current;
	auto found = listeners.find(event->tag);
	if (found != listeners.end()) {
		current = found->second;
	}
	for (EventListener& listener : current) {
		event->handler = this;
		listener(event);
	}
	// Copied too: a listener may unlink a child while the event travels down.
	std::vector<EventManager*> linked = children;
	for (EventManager* child : linked) {
		child->handle(event);
	}
}

void EventManager::update(Step*) {
	while (!queue.empty()) {
		// Held so the event is still deleted when a listener throws.
		std::unique_ptr<Event> event(queue.front());
		queue.pop_front();
		handle(event.get());
	}
}

namespace {

// Erases the last occurrence of `manager`; false when it is not listed.
bool eraseLast(std::vector<EventManager*>& list, EventManager* manager) {
	auto found = std::find(list.rbegin(), list.rend(), manager);
	if (found == list.rend()) {
		return false;
	}
	list.erase(std::next(found).base());
	return true;
}

} // namespace

void EventManager::removeParent(EventManager* parent) {
	if (eraseLast(parents, parent)) {
		parent->removeChild(this);
	}
}

void EventManager::removeChild(EventManager* child) {
	if (eraseLast(children, child)) {
		child->removeParent(this);
	}
}

} // namespace fern
