#pragma once

// The number of window-size queries (glfwGetWindowSize, a round trip to the X server each) made
// so far by the test program: the test programs are linked with --wrap=glfwGetWindowSize, so every
// call the engine or a test makes passes through a counter here.
long windowSizeQueries();
