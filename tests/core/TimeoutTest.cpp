#include "core/Event.h"
#include "core/EventManager.h"
#include "core/Step.h"
#include "core/Timeout.h"
#include "core/Transform.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using fern::Event;

namespace {

// (update number, tag, progress or -1)
using Delivery = std::tuple<int, std::string, float>;

// Runs a timeout update by update and records which listener calls happen in which update.
struct Recorder {
	int updateNumber = 0;
	std::vector<Delivery> deliveries;

	fern::EventListener listener() {
		return [this](Event* event) {
			auto progress = event->floatData.find("progress");
			deliveries.emplace_back(updateNumber, event->tag,
			                        progress == event->floatData.end() ? -1.0f : progress->second);
		};
	}

	void step(Timeout& timeout, Step& step) {
		++updateNumber;
		timeout.update(&step);
	}
};

std::vector<std::string> queuedTags(const fern::EventManager& manager) {
	std::vector<std::string> tags;
	for (const Event* event : manager.queue) {
		tags.push_back(event->tag);
	}
	return tags;
}

} // namespace

TEST(TimeoutTest, OneSecondAtQuarterSecondSteps) {
	Recorder recorder;
	Step step;
	step.deltaTime = 0.25;
	Timeout timeout(1.0, recorder.listener());
	timeout.eventManager->addEventListener("start", recorder.listener());
	timeout.eventManager->addEventListener("progress", recorder.listener());

	timeout.start();
	for (int i = 0; i < 4; ++i) {
		recorder.step(timeout, step);
	}
	// The fourth update reached the target: complete now, heard one update later.
	EXPECT_TRUE(timeout.isComplete);
	EXPECT_EQ(timeout.elapsedSeconds, 1.0);
	EXPECT_EQ(queuedTags(*timeout.eventManager), (std::vector<std::string>{"progress", "complete"}));

	recorder.step(timeout, step);
	recorder.step(timeout, step);
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{
	                                   {1, "start", -1.0f},
	                                   {2, "progress", 0.25f},
	                                   {3, "progress", 0.5f},
	                                   {4, "progress", 0.75f},
	                                   {5, "progress", 1.0f},
	                                   {5, "complete", -1.0f},
	                               }));
	EXPECT_EQ(timeout.elapsedSeconds, 1.0) << "a completed timeout never counts again";
}

TEST(TimeoutTest, ProgressIsCappedAtOneWhenTheStepOvershoots) {
	Recorder recorder;
	Step step;
	step.deltaTime = 0.75;
	Timeout timeout(1.0, recorder.listener());
	timeout.eventManager->addEventListener("progress", recorder.listener());
	timeout.start();
	recorder.step(timeout, step);
	recorder.step(timeout, step);
	recorder.step(timeout, step);
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{
	                                   {2, "progress", 0.75f},
	                                   {3, "progress", 1.0f},
	                                   {3, "complete", -1.0f},
	                               }));
}

TEST(TimeoutTest, NoProgressListenerQueuesNoProgressEvents) {
	Recorder recorder;
	Step step;
	step.deltaTime = 0.25;
	Timeout timeout(1.0, recorder.listener());
	timeout.eventManager->addEventListener("start", recorder.listener());
	timeout.start();
	for (int i = 0; i < 3; ++i) {
		recorder.step(timeout, step);
		EXPECT_TRUE(timeout.eventManager->queue.empty()) << "after update " << recorder.updateNumber;
	}
	recorder.step(timeout, step);
	EXPECT_EQ(queuedTags(*timeout.eventManager), std::vector<std::string>{"complete"});
	recorder.step(timeout, step);
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{{1, "start", -1.0f}, {5, "complete", -1.0f}}));
}

TEST(TimeoutTest, ProgressIsQueuedForAChildManagerWithoutListeners) {
	Step step;
	step.deltaTime = 0.5;
	Timeout timeout(2.0, [](Event*) {});
	fern::EventManager child;
	float heard = -1.0f;
	child.addEventListener("progress", [&](Event* event) { heard = event->floatData["progress"]; });
	timeout.eventManager->children.push_back(&child);
	child.parents.push_back(timeout.eventManager);

	timeout.start();
	timeout.update(&step);
	EXPECT_EQ(queuedTags(*timeout.eventManager), std::vector<std::string>{"progress"});
	timeout.update(&step);
	EXPECT_EQ(heard, 0.25f);
	child.removeParent(timeout.eventManager);
}

TEST(TimeoutTest, StartTwiceQueuesOneStart) {
	int starts = 0;
	Step step;
	Timeout timeout(1.0, [](Event*) {});
	timeout.eventManager->addEventListener("start", [&](Event*) { ++starts; });
	timeout.start();
	timeout.start();
	EXPECT_EQ(queuedTags(*timeout.eventManager), std::vector<std::string>{"start"});
	timeout.update(&step);
	timeout.update(&step);
	EXPECT_EQ(starts, 1);
}

TEST(TimeoutTest, InactiveTimeoutDoesNotCount) {
	Step step;
	step.deltaTime = 0.5;
	int completes = 0;
	Timeout timeout(1.0, [&](Event*) { ++completes; });
	for (int i = 0; i < 4; ++i) {
		timeout.update(&step);
	}
	EXPECT_EQ(timeout.elapsedSeconds, 0.0);
	EXPECT_FALSE(timeout.isComplete);
	EXPECT_EQ(completes, 0);
}

TEST(TimeoutTest, CompleteOnAnInactiveTimeout) {
	Recorder recorder;
	Step step;
	step.deltaTime = 0.25;
	Timeout timeout(1.0, recorder.listener());
	timeout.eventManager->addEventListener("start", recorder.listener());
	timeout.eventManager->addEventListener("progress", recorder.listener());

	timeout.complete();
	EXPECT_TRUE(timeout.isComplete);
	EXPECT_FALSE(timeout.isActive);
	EXPECT_EQ(timeout.elapsedSeconds, 1.0);
	recorder.step(timeout, step);

	// Start still raises "start", but the completed timeout does not count or complete again.
	timeout.start();
	EXPECT_TRUE(timeout.isActive);
	recorder.step(timeout, step);
	recorder.step(timeout, step);
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{{1, "complete", -1.0f}, {2, "start", -1.0f}}));

	// Each call raises "complete" again.
	timeout.complete();
	recorder.step(timeout, step);
	EXPECT_EQ(recorder.deliveries.back(), (Delivery{4, "complete", -1.0f}));
	EXPECT_EQ(recorder.deliveries.size(), 3u);
}

TEST(TimeoutTest, RunsInsideATransformTree) {
	Step step;
	step.deltaTime = 0.5;
	bool completed = false;
	Transform root;
	Timeout* timeout = new Timeout(1.0, [&](Event*) { completed = true; });
	root.addChild(timeout, false);
	timeout->start();
	for (int i = 0; i < 3; ++i) {
		root.update(&step);
	}
	EXPECT_TRUE(completed);
	// root deletes the timeout, and with it the timeout's manager.
}
