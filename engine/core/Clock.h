#pragma once

#include <functional>

// The engine clock: the windowing library's timer, in seconds. Tests put their own clock in
// its place; returns the previous source (an empty function means the windowing timer).
double engineClock();
std::function<double()> setEngineClock(std::function<double()> source);
