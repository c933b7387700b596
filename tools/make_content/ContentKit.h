// The shared kit of the content generator: a tiny vector painter (pictures as functions from a
// point to a colour, supersampled) and writers for PNG pictures and Ogg Vorbis sounds.
// Everything is computed from fixed numbers, so every run writes the same files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

extern const double PI;

struct Colour {
	double r, g, b, a;
};

struct Vec {
	double x, y;
};

Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(Vec a, double s);
double dot(Vec a, Vec b);
double length(Vec a);

// A picture is a function from a point (pixels, y down) to a colour; the first shape that
// claims a point wins, so lists run from front to back.
using Shape = std::function<bool(Vec)>;
struct Layer {
	Shape shape;
	std::function<Colour(Vec)> colour;
};

// RGBA pixels, rows from the top, 4 x 4 samples per pixel.
std::vector<uint8_t> render(int width, int height, const std::vector<Layer>& layers);

double distanceToSegment(Vec p, Vec a, Vec b);
bool inRect(Vec p, double left, double top, double right, double bottom);

// A struck bell: a few inharmonic partials, each decaying on its own, mixed into `out`.
void addBell(std::vector<float>& out, int rate, double start, double frequency, double level, double decay);

// Mono Ogg Vorbis, normalised to half scale with a short fade-out at the end.
bool writeOgg(const std::string& path, std::vector<float> samples, int rate);
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);

// The content groups; each writes its files under the repo root it is given.
bool makeSplashContent(const std::string& root);
bool makeEngineBasicsContent(const std::string& root);

} // namespace content
