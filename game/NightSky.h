#pragma once

#include "TimeUniform.h"

class RenderSurface;
class Shader;

// The night behind the road: its content shader ("assets/NightSky") paints sky, stars and fields
// over the whole bound target, without depth, so the scene drawn after it covers it.
class NightSky {
public:
	// Builds and loads the shader; a shader that cannot be read or built ends the program through
	// the error log, with nothing left behind.
	NightSky();
	~NightSky();
	NightSky(const NightSky&) = delete;
	NightSky& operator=(const NightSky&) = delete;

	// The stars twinkle with the step's time; makes the sky's program current.
	void setTime(float seconds);
	// Fills the viewport of the bound target.
	void render();
	void load();
	void unload();

private:
	Shader* shader = nullptr;
	RenderSurface* surface = nullptr;
	TimeUniform time;
};
