#pragma once

// Allocates blocks of many sizes (from a few bytes to 96 KiB), fills each with `fill` and
// frees them all, so that the allocations that follow are likely to get memory still holding
// that byte instead of fresh zeroed pages. Code that reads memory it never wrote then shows it.
// (Under AddressSanitizer freed memory is quarantined: there it changes little.)
void dirtyHeap(unsigned char fill);
