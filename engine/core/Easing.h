#pragma once

// Elastic ease-out from `b` by the change `c` over the duration `d`, at time `t`: overshoots
// b + c and settles toward it. A value of -1 picks the default period (d * 0.3), amplitude (c)
// and phase shift (period / 4).
float easeOutElastic(float t, float b, float c, float d, float period = -1.0f, float amplitude = -1.0f,
                     float s = -1.0f);
