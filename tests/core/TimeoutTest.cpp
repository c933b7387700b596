/*
 * Tests a timeout that counts a step's delta time toward a fixed length and raises "start",
 * "progress" and "complete" through its own event manager. Events raised during one update wait in
 * that manager's queue and reach their listeners in the next update, so each listener call is
 * recorded with the update number in which it arrived. The parameterised runs check, after every
 * update, what is queued, whether the timeout is complete and how much time it has counted. The
 * single tests cover starting twice, updates before any start, completing by hand, restarting, a
 * child manager and running inside a transform tree.
 */
#include "core/Event.h"
#include "core/EventManager.h"
#include "core/Step.h"
#include "core/Timeout.h"
#include "core/Transform.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using fern::Event;

namespace {

// (update number, tag, progress or -1)
using Delivery = std::tuple<int, std::string, float>;

// Runs a timeout update by update and records which listener calls happen in which update.
struct Recorder {
	// Raised before each update, so a delivery made during update N is recorded as N.
	int updateNumber = 0;
	std::vector<Delivery> deliveries;

	// Deliveries without a "progress" value are recorded with -1, which no real progress takes.
	fern::EventListener listener() {
		return [this](Event* event) {
			auto progress = event->floatData.find("progress");
			deliveries.emplace_back(updateNumber, event->tag,
			                        progress == event->floatData.end() ? -1.0f : progress->second);
		};
	}

	// Raises the number first so that the calls made inside this update carry its number.
	void step(Timeout& timeout, Step& step) {
		++updateNumber;
		timeout.update(&step);
	}
};

// Tags are read in queue order, and the queue is left as it is.
std::vector<std::string> queuedTags(const fern::EventManager& manager) {
	std::vector<std::string> tags;
	for (const Event* event : manager.queue) {
		tags.push_back(event->tag);
	}
	return tags;
}

// A one-second timeout stepped by equal updates, whose listener calls are recorded.
class SteppedTimeout : public ::testing::Test {
protected:
	Recorder recorder;
	Step step;
	std::unique_ptr<Timeout> timeout;

	// The timeout is always one second long. The completion listener is passed to the constructor;
	// "start" and "progress" are heard only when asked for, and in "NoProgressListener" progress
	// is then never queued.
	void make(double deltaTime, bool hearStart, bool hearProgress) {
		step.deltaTime = deltaTime;
		timeout = std::make_unique<Timeout>(1.0, recorder.listener());
		if (hearStart) {
			timeout->eventManager->addEventListener("start", recorder.listener());
		}
		if (hearProgress) {
			timeout->eventManager->addEventListener("progress", recorder.listener());
		}
	}
};

struct SteppedRun {
	const char* name;
	double deltaTime;
	bool hearStart;
	bool hearProgress;
	// What waits in the timeout's queue after each update; one entry per update.
	std::vector<std::vector<std::string>> queuedAfter;
	// The update that reaches the target.
	int completeAt;
	// The listener calls in the order they arrive, each with its update, tag and progress.
	std::vector<Delivery> heard;
};

// Gives gtest the run's name to print instead of its bytes.
void PrintTo(const SteppedRun& run, std::ostream* os) {
	*os << run.name;
}

using Tags = std::vector<std::string>;

// Example: 0.75 s steps count 0.75 after update 1 and 1.5 after update 2, so progress is capped at
// 1.0 and completes there, and both are heard in update 3.
std::vector<SteppedRun> steppedRuns() {
	return {
		// The fourth update reaches the target: complete then, heard one update later.
		{"QuarterSecondSteps", 0.25, true, true,
			{{"progress"}, {"progress"}, {"progress"}, {"progress", "complete"}, {}, {}}, 4,
			{{1, "start", -1.0f}, {2, "progress", 0.25f}, {3, "progress", 0.5f}, {4, "progress", 0.75f},
				{5, "progress", 1.0f}, {5, "complete", -1.0f}}},
		// Progress is capped at one when the step overshoots.
		{"OvershootingSteps", 0.75, false, true, {{"progress"}, {"progress", "complete"}, {}}, 2,
			{{2, "progress", 0.75f}, {3, "progress", 1.0f}, {3, "complete", -1.0f}}},
		// Without a progress listener no progress is queued.
		{"NoProgressListener", 0.25, true, false, {{}, {}, {}, {"complete"}, {}}, 4,
			{{1, "start", -1.0f}, {5, "complete", -1.0f}}},
	};
}

class SteppedRuns : public SteppedTimeout, public ::testing::WithParamInterface<SteppedRun> {};

} // namespace

TEST_P(SteppedRuns, QueueAndDeliverInTheirUpdates) {
	const SteppedRun& run = GetParam();
	make(run.deltaTime, run.hearStart, run.hearProgress);
	timeout->start();
	// One update per expected queue, so the table's length sets how many updates run, including
	// those after completion.
	for (const Tags& queued : run.queuedAfter) {
		recorder.step(*timeout, step);
		const int update = recorder.updateNumber;
		EXPECT_EQ(queuedTags(*timeout->eventManager), queued) << "after update " << update;
		EXPECT_EQ(timeout->isComplete, update >= run.completeAt) << "after update " << update;
		// Before completion the count is update times step, for example 0.5 after the second
		// quarter-second update.
		EXPECT_EQ(timeout->elapsedSeconds, update >= run.completeAt ? 1.0 : update * run.deltaTime)
			<< "after update " << update << ": a completed timeout never counts again";
	}
	EXPECT_EQ(recorder.deliveries, run.heard);
}

// Names each instance after the run's name field.
INSTANTIATE_TEST_SUITE_P(OneSecond, SteppedRuns, ::testing::ValuesIn(steppedRuns()),
	[](const ::testing::TestParamInfo<SteppedRun>& info) { return std::string(info.param.name); });

TEST(TimeoutTest, ProgressIsQueuedForAChildManagerWithoutListeners) {
	Step step;
	step.deltaTime = 0.5;
	Timeout timeout(2.0, [](Event*) {});
	fern::EventManager child;
	float heard = -1.0f;
	child.addEventListener("progress", [&](Event* event) { heard = event->floatData["progress"]; });
	// The timeout has no progress listener of its own, yet progress is queued because the child
	// listens. It is heard in the second update as 0.5 / 2.0 = 0.25.
	timeout.eventManager->children.push_back(&child);
	child.parents.push_back(timeout.eventManager);

	timeout.start();
	timeout.update(&step);
	EXPECT_EQ(queuedTags(*timeout.eventManager), std::vector<std::string>{"progress"});
	timeout.update(&step);
	EXPECT_EQ(heard, 0.25f);
	// The child is declared after the timeout and destroyed before it, so it is detached here
	// first.
	child.removeParent(timeout.eventManager);
}

// A second start while one is already queued adds no second "start", so only one is heard.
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

// Never started: four half-second updates count nothing and never complete.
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

// Completing by hand sets the full length at once and queues "complete", which the next update
// delivers.
TEST_F(SteppedTimeout, CompleteOnAnInactiveTimeout) {
	make(0.25, true, true);
	timeout->complete();
	EXPECT_TRUE(timeout->isComplete);
	EXPECT_FALSE(timeout->isActive);
	EXPECT_EQ(timeout->elapsedSeconds, 1.0);
	recorder.step(*timeout, step);

	// Start still raises "start", but the completed timeout does not count or complete again.
	timeout->start();
	EXPECT_TRUE(timeout->isActive);
	recorder.step(*timeout, step);
	recorder.step(*timeout, step);
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{{1, "complete", -1.0f}, {2, "start", -1.0f}}));

	// Each call raises "complete" again.
	timeout->complete();
	recorder.step(*timeout, step);
	EXPECT_EQ(recorder.deliveries.back(), (Delivery{4, "complete", -1.0f}));
	EXPECT_EQ(recorder.deliveries.size(), 3u);
}

// Half-second steps: the second update reaches the target and queues "complete", and the third
// delivers it, so three updates are needed.
TEST(TimeoutTest, RunsInsideATransformTree) {
	Step step;
	step.deltaTime = 0.5;
	bool completed = false;
	Transform root;
	Timeout* timeout = new Timeout(1.0, [&](Event*) { completed = true; });
	root.addChild(timeout, false);
	timeout->start();
	for (int i = 0; i < 3; ++i) {
		// Each root update passes the step on to its child timeout.
		root.update(&step);
	}
	EXPECT_TRUE(completed);
	// root deletes the timeout, and with it the timeout's manager.
}

// Updates 6 and 7 count 0.5 s before the second restart. It starts again from zero at update 8,
// reaches 1.0 at 11 and is heard complete at 12.
TEST_F(SteppedTimeout, RestartCountsAgainFromZeroWhetherCompleteOrRunning) {
	make(0.25, true, false);
	timeout->start();
	for (int i = 0; i < 5; ++i) {
		recorder.step(*timeout, step);
	}
	ASSERT_TRUE(timeout->isComplete);

	// A completed timeout runs its whole length again.
	timeout->restart();
	EXPECT_FALSE(timeout->isComplete);
	EXPECT_TRUE(timeout->isActive);
	EXPECT_EQ(timeout->elapsedSeconds, 0.0);
	recorder.step(*timeout, step);
	recorder.step(*timeout, step);
	// Restarted halfway: the count starts again, and "start" is raised again.
	timeout->restart();
	for (int i = 0; i < 5; ++i) {
		recorder.step(*timeout, step);
	}
	EXPECT_EQ(recorder.deliveries, (std::vector<Delivery>{{1, "start", -1.0f}, {5, "complete", -1.0f},
		{6, "start", -1.0f}, {8, "start", -1.0f}, {12, "complete", -1.0f}}));
}

TEST(TimeoutTest, ProgressOfReadsTheProgressArgumentOrGivesZero) {
	Step step;
	step.deltaTime = 0.5;
	Timeout timeout(2.0, [](Event*) {});
	std::vector<float> heard;
	timeout.eventManager->addEventListener("progress", [&](Event* event) { heard.push_back(Timeout::progressOf(event)); });
	timeout.start();
	// Three updates of 0.5 s on a 2 s timeout: progress 0.25 and 0.5 are heard in updates 2 and 3.
	// The third progress is still queued.
	for (int i = 0; i < 3; ++i) {
		timeout.update(&step);
	}
	EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f}));

	Event start("start");
	EXPECT_EQ(Timeout::progressOf(&start), 0.0f);
	// An event without a progress value and a null event both read as zero.
	EXPECT_EQ(Timeout::progressOf(nullptr), 0.0f);
}
