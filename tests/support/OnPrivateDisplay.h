#pragma once

#include "PrivateDisplay.h"

#include <gtest/gtest.h>

// A fixture run on an X server of its own (see PrivateDisplay). The server is a member: made
// before the fixture's SetUp opens its window, gone after its TearDown has closed it. A server that
// did not start fails the test in the constructor, where GoogleTest then runs neither set-up nor
// teardown: the server's error is what the test reports, not a teardown of a set-up never made.
template <class Fixture>
class OnPrivateDisplay : public Fixture {
protected:
	OnPrivateDisplay() { requireDisplay(); }

	PrivateDisplay display;

private:
	void requireDisplay() { ASSERT_TRUE(display.ok()) << display.error; }
};
