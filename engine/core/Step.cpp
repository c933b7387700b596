/*
 * Owns the frame's time record and derives each step's delta and correction from the engine clock.
 */
#include "core/Step.h"

#include "core/Clock.h"
#include "core/EngineSettings.h"

Step frameStep;
double deltaTimeCorrection = 1.0;
double lastStepTime = 0.0;
bool drawDebug = false;

void advanceStep() {
	frameStep.targetFrameDuration = 1.0 / engineSettings.fps;
	double now = engineClock();
	double delta = now - lastStepTime;
	double correction = delta / frameStep.targetFrameDuration;
	deltaTimeCorrection = correction;
	// Late frames are capped: at 60 fps a 50 ms frame gives a correction of 3, stored as 1, with a
	// delta of 1/60 s.
	if (correction > 1.0) {
		correction = 1.0;
		deltaTimeCorrection = 1.0;
		delta = frameStep.targetFrameDuration;
	}
	lastStepTime = now;
	frameStep.reverse = delta < 0.0;
	frameStep.cycles += 1;
	frameStep.time = now;
	frameStep.deltaTimeCorrection = correction;
	frameStep.lastTimestamp = now;
	frameStep.deltaTime = delta;
}
