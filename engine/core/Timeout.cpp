/*
 * Drives a countdown through its own event manager: start and complete raise events, and update
 * adds frame time, queues progress and completes once the target is reached.
 */
#include "core/Timeout.h"

#include "core/Event.h"
#include "core/Step.h"

#include <memory>
#include <utility>

// The manager is owned and deleted by the destructor; the given listener answers "complete".
Timeout::Timeout(double targetSeconds, fern::EventListener onComplete)
    : targetSeconds(targetSeconds), eventManager(new fern::EventManager()) {
	eventManager->addEventListener("complete", std::move(onComplete));
}

Timeout::~Timeout() {
	delete eventManager;
}

void Timeout::start() {
	// Starting a timeout that is already active raises no second "start".
	if (isActive) {
		return;
	}
	eventManager->triggerEvent("start");
	isActive = true;
}

void Timeout::complete() {
	isComplete = true;
	elapsedSeconds = targetSeconds;
	eventManager->triggerEvent("complete");
}

void Timeout::restart() {
	isComplete = false;
	isActive = false;
	elapsedSeconds = 0.0;
	start();
}

float Timeout::progressOf(const fern::Event* event) {
	if (event == nullptr) {
		return 0.0f;
	}
	auto found = event->floatData.find("progress");
	return found != event->floatData.end() ? found->second : 0.0f;
}

void Timeout::update(Step* step) {
	// Last frame's events first, so each one reaches its listeners one frame after it was raised.
	eventManager->update(step);
	if (isComplete || !isActive || step == nullptr) {
		return;
	}
	elapsedSeconds += step->deltaTime;

	auto progressListeners = eventManager->listeners.find("progress");
	bool wantsProgress = progressListeners != eventManager->listeners.end() && !progressListeners->second.empty();
	// A progress event is built only when something listens for it or child managers exist.
	if (wantsProgress || !eventManager->children.empty()) {
		// Example: a target of 2 s and 0.5 s elapsed give 0.25.
		double ratio = elapsedSeconds / targetSeconds;
		// Clamped before narrowing: a tiny target would give a ratio beyond float range.
		float progress = ratio < 1.0 ? static_cast<float>(ratio) : 1.0f;
		auto event = std::make_unique<fern::Event>("progress");
		event->setFloatData("progress", progress);
		eventManager->queueEvent(std::move(event));
	}

	// complete then sets elapsed back to exactly the target.
	if (elapsedSeconds >= targetSeconds) {
		complete();
	}
}
