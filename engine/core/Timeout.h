#pragma once

#include "core/EventManager.h"
#include "core/NodeChild.h"
#include "core/NodeUpdatable.h"

// Counts frame time once started and reports "start", "progress" (float "progress") and
// "complete" through its own event manager; each is delivered at the timeout's next update.
class Timeout : public virtual NodeChild, public virtual NodeUpdatable {
public:
	bool isComplete = false;
	bool isActive = false;
	double elapsedSeconds = 0.0;
	double targetSeconds;
	// Owned.
	fern::EventManager* eventManager;

	Timeout(double targetSeconds, fern::EventListener onComplete);
	~Timeout() override;

	virtual void start();
	// Works in any state and raises "complete" again on every call.
	virtual void complete();
	void update(Step* step) override;
	// Counts again from 0: not complete, not active, then start (which raises "start").
	void restart();

	// The "progress" argument of a progress event; 0 when there is no event or it has none.
	static float progressOf(const fern::Event* event);
};
