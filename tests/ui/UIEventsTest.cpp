// Mouse events through the layer's real ray tests, frame by frame: the Mouse is set before each
// frame as the window callbacks would set it, and the node's listeners record what arrives.

#include "UITestSupport.h"

#include "core/Event.h"
#include "core/EventManager.h"
#include "core/Transform.h"

#include <string>
#include <vector>

using namespace uitest;

namespace {

// What the Mouse does before one frame.
struct Input {
	double x;
	double y;
	bool press = false;
	bool release = false;
	double scroll = 0.0;
};

constexpr Input OVER{30, 30};
constexpr Input OFF{55, 55};

Input with(Input input, bool press, bool release, double scroll = 0.0) {
	input.press = press;
	input.release = release;
	input.scroll = scroll;
	return input;
}

class UIEventsTest : public UITest {
protected:
	// A 20 x 20 node at (20, 20)..(40, 40) in the layer.
	NodeUI* addTarget(bool mouseEnabled, std::vector<std::string>* journal) {
		NodeUI* target = new NodeUI(layer->world, mouseEnabled);
		target->setPixelWidth(20);
		target->setPixelHeight(20);
		layer->addChild(target, true)->translate(20, 20, 0, false);
		for (const char* tag : {"mousein", "mouseout", "mousedown", "mouseup", "click", "mousewheel"}) {
			target->eventManager->addEventListener(tag, [journal](fern::Event* event) {
				std::string entry = event->tag;
				if (event->floatData.count("delta") != 0) {
					entry += " " + std::to_string(event->floatData.at("delta"));
				}
				journal->push_back(entry);
			});
		}
		return target;
	}

	void run(const std::vector<Input>& inputs) {
		Mouse* mouse = Mouse::getInstance();
		for (const Input& input : inputs) {
			mouse->x = input.x;
			mouse->y = input.y;
			if (input.press) {
				mouse->pressButton(0);
			}
			if (input.release) {
				mouse->releaseButton(0);
			}
			mouse->scrollDelta = input.scroll;
			frame();
		}
	}
};

} // namespace

TEST_F(UIEventsTest, FrameByFrameSequences) {
	struct Case {
		const char* what;
		std::vector<Input> frames;
		std::vector<std::string> expected;
	};
	// Each hit is acted on at the node's next update and its events reach listeners at the update
	// after that: every case ends with two quiet frames where it stopped.
	const Case cases[] = {
		// The press comes in the update that takes the entering hit.
		{"enter, press, release", {OVER, with(OVER, true, false), with(OVER, false, true), OVER, OVER},
			{"mousein", "mousedown", "click", "mouseup"}},
		{"press, move off, release", {OVER, with(OVER, true, false), OFF, with(OFF, false, true), OFF, OFF},
			{"mousein", "mousedown", "mouseout"}},
		{"wheel deltas", {OVER, OVER, with(OVER, false, false, -1.5), with(OVER, false, false, 1e-8),
			with(OVER, false, false, 0.0), with(OVER, false, false, 2.0), OVER, OVER},
			{"mousein", "mousewheel -1.500000", "mousewheel 2.000000"}},
		{"steady hover over five frames", {OVER, OVER, OVER, OVER, OVER}, {"mousein"}},
		{"hover, leave, come back", {OVER, OVER, OFF, OFF, OVER, OVER, OVER}, {"mousein", "mouseout", "mousein"}},
		{"never over it", {OFF, with(OFF, true, false), with(OFF, false, true), OFF, OFF}, {}},
	};
	for (const Case& c : cases) {
		std::vector<std::string> journal;
		NodeUI* target = addTarget(true, &journal);
		run({OFF});
		run(c.frames);
		EXPECT_EQ(journal, c.expected) << c.what;
		layer->removeChild(target, false);
		delete target;
		run({OFF, OFF});
	}
}

TEST_F(UIEventsTest, OverlappingNodesBothHear) {
	std::vector<std::string> first;
	std::vector<std::string> second;
	addTarget(true, &first);
	addTarget(true, &second);
	run({OVER, with(OVER, true, false), with(OVER, false, true), OVER, OVER});
	const std::vector<std::string> expected{"mousein", "mousedown", "click", "mouseup"};
	EXPECT_EQ(first, expected);
	EXPECT_EQ(second, expected);
}

TEST_F(UIEventsTest, MouseEventsOffNeverFire) {
	std::vector<std::string> journal;
	NodeUI* deaf = addTarget(false, &journal);
	run({OVER, with(OVER, true, false), with(OVER, false, true, 3.0), OVER, OVER});
	EXPECT_TRUE(journal.empty());
	EXPECT_FALSE(deaf->mouseHit);
	EXPECT_EQ(deaf->body, nullptr);
	EXPECT_EQ(deaf->shape, nullptr);
}

TEST_F(UIEventsTest, ColliderFollowsTheNodeThroughMoves) {
	std::vector<std::string> journal;
	NodeUI* target = addTarget(true, &journal);
	run({OVER, OVER, OVER});
	ASSERT_EQ(journal, (std::vector<std::string>{"mousein"}));
	// The wrapper moves away from the pointer: the next collider is built where the node now is.
	target->moveBodyOrigin(40, 0, 0, false);
	run({OVER, OVER, OVER});
	EXPECT_EQ(journal, (std::vector<std::string>{"mousein", "mouseout"}));
	run({with(OVER, false, false), {50, 10}, {50, 10}, {50, 10}});
	EXPECT_EQ(journal, (std::vector<std::string>{"mousein", "mouseout", "mousein"}));
}

TEST_F(UIEventsTest, CursorFollowsTheMouse) {
	NodeUI* cursor = new NodeUI(layer->world, false);
	layer->addChild(cursor, false);
	layer->cursor = cursor;
	run({{12, 34}});
	EXPECT_EQ(cursor->primaryParent()->translation, glm::vec3(12, 34, 0));
}

TEST_F(UIEventsTest, HitTestAllReachesNodesOutsideTheContents) {
	// Hung in the layer's own Transform beside its contents: only a search of the whole tree finds it.
	NodeUI* outside = new NodeUI(layer->world, true);
	outside->setPixelWidth(20);
	outside->setPixelHeight(20);
	layer->childTransform->addChild(outside, true)->translate(20, 20, 0, false);
	std::vector<std::string> journal;
	outside->eventManager->addEventListener("mousein", [&](fern::Event* event) { journal.push_back(event->tag); });

	run({OVER, OVER, OVER});
	EXPECT_TRUE(journal.empty()) << "only NodeUI chains through the contents are followed";
	layer->hitTestAll = true;
	run({OVER, OVER, OVER});
	EXPECT_EQ(journal, (std::vector<std::string>{"mousein"}));
}
