#pragma once

#include <functional>

// Checks `done` until it holds or `seconds` pass, running `between` after each miss (by default a
// pause of a millisecond); returns whether it held.
bool pollUntil(const std::function<bool()>& done, double seconds = 3.0, const std::function<void()>& between = {});

// The same, handling the window system's events between checks (they arrive only while polled).
bool pollEventsUntil(const std::function<bool()>& done, double seconds = 4.0);
