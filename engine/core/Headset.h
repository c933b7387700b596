#pragma once

// Our stand-in for the head-mounted-display runtime. No headset runtime exists on the platforms
// we build for, so the device always reports type 0 (none) and nothing is ever opened.
class Headset {
public:
	struct Description {
		int type = 0;
		struct {
			int w = 0;
			int h = 0;
		} resolution;
	};
	using Handle = void*;

	static bool initialize();
	// Opens the first device; false (and a null handle) when there is none.
	static bool create(Handle* handle);
	static Description getDescription(Handle handle);
	static void destroy(Handle handle);
	static void shutdown();
};
