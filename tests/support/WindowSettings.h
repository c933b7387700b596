#pragma once

// Makes "data" in the working folder and writes "data/config.json" there naming a window of
// width x height, so that the next start-up opens one of that size.
void writeWindowSettings(int width, int height);
