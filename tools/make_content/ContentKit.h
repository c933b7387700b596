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
bool writeText(const std::string& path, const std::string& text);
// Byte for byte, for files taken from a Debian package (fonts and their licences).
bool copyFile(const std::string& from, const std::string& to);

// A triangle mesh for an OBJ file: every corner carries a position, a normal and a texture
// coordinate (v = 0 at the picture's bottom row, as OBJ has it); no materials.
struct ObjCorner {
	double x, y, z;
	double nx, ny, nz;
	double u, v;
};
struct ObjMesh {
	std::vector<ObjCorner> corners;
	std::vector<int> triangles;
	// A flat quad, corners in counter-clockwise order seen from the normal's side.
	void addQuad(const ObjCorner& a, const ObjCorner& b, const ObjCorner& c, const ObjCorner& d);
};
bool writeObj(const std::string& path, const ObjMesh& mesh);

// The content groups; each writes its files under the repo root it is given.
bool makeSplashContent(const std::string& root);
bool makeEngineBasicsContent(const std::string& root);
bool makeGameContent(const std::string& root);

} // namespace content
