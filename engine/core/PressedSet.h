#pragma once

#include <set>

// The bookkeeping that Keyboard and Mouse share for their keys and buttons: which are down,
// which went down and which came up since the frame loop last cleared the "just" sets.
namespace PressedSet {

void press(int code, std::set<int>& down, std::set<int>& justPressed);
// A release within the frame of its press takes the press back: the frame saw no press.
void release(int code, std::set<int>& down, std::set<int>& justPressed, std::set<int>& justReleased);
void clearJust(std::set<int>& justPressed, std::set<int>& justReleased);

} // namespace PressedSet
