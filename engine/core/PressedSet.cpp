/*
 * Keeps the held set and the per-frame sets of a keyboard or mouse in step; sets ignore
 * duplicates, so a repeated press stays one entry.
 */
#include "core/PressedSet.h"

namespace PressedSet {

void press(int code, std::set<int>& down, std::set<int>& justPressed) {
	justPressed.insert(code);
	down.insert(code);
}

void release(int code, std::set<int>& down, std::set<int>& justPressed, std::set<int>& justReleased) {
	justReleased.insert(code);
	down.erase(code);
	justPressed.erase(code);
}

void clearJust(std::set<int>& justPressed, std::set<int>& justReleased) {
	justPressed.clear();
	justReleased.clear();
}

} // namespace PressedSet
