#pragma once

#include "core/Node.h"

#include <cstdint>

// The per-frame time record.
class Step : public Node {
public:
	double targetFrameDuration = 0.0;
	double time = 0.0;
	double deltaTimeCorrection = 0.0;
	double lastTimestamp = 0.0;
	double deltaTime = 0.0;
	uint64_t cycles = 0;
	bool reverse = false;
};

extern Step frameStep;
// A copy of the last step's correction (1 before the first frame).
extern double deltaTimeCorrection;
// The clock value of the last step.
extern double lastStepTime;
// While set, every Transform draws its axis indicator.
extern bool drawDebug;

// Advances frameStep from the engine clock; called once per frame before anything is updated.
void advanceStep();
