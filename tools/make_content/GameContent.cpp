// The road game's content: the catalogue, pictures drawn for a 64 x 64 screen (a night drive
// lit by the car's own lights), the meshes, the sounds, the phrase grammar, the surface and sky
// shaders and a copy of a Debian font.
#include "ContentKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace content {

namespace {

const int SCREEN = 64;

Colour mix(Colour a, Colour b, double t) {
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour scaled(Colour c, double s) {
	return {c.r * s, c.g * s, c.b * s, c.a};
}

std::function<Colour(Vec)> flat(Colour c) {
	return [c](Vec) { return c; };
}

// A fixed pseudo-random value in [0, 1) per whole pixel, for speckle and stars.
double hash(int x, int y) {
	uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
	h = (h ^ (h >> 13)) * 1274126177u;
	return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}

// Tiny pixel letters, 3 x 5, for the titles: at 64 x 64 anything smoother turns to mush.
const std::map<char, std::array<const char*, 5>>& pixelFont() {
	static const std::map<char, std::array<const char*, 5>> glyphs = {
		{'A', {".#.", "#.#", "###", "#.#", "#.#"}},
		{'C', {".##", "#..", "#..", "#..", ".##"}},
		{'D', {"##.", "#.#", "#.#", "#.#", "##."}},
		{'E', {"###", "#..", "##.", "#..", "###"}},
		{'G', {".##", "#..", "#.#", "#.#", ".##"}},
		{'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
		{'I', {"###", ".#.", ".#.", ".#.", "###"}},
		{'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
		{'M', {"#.#", "###", "###", "#.#", "#.#"}},
		{'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
		{'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
		{'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
		{'L', {"#..", "#..", "#..", "#..", "###"}},
		{'S', {".##", "#..", ".#.", "..#", "##."}},
		{'T', {"###", ".#.", ".#.", ".#.", ".#."}},
		{'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
		{'>', {"#..", ".#.", "..#", ".#.", "#.."}},
		{'<', {"..#", ".#.", "#..", ".#.", "..#"}},
		{' ', {"...", "...", "...", "...", "..."}},
	};
	return glyphs;
}

// Pixel text with its top-left corner at (left, top), each letter pixel `scale` pixels wide.
Shape pixelText(const std::string& text, double left, double top, double scale) {
	return [text, left, top, scale](Vec p) {
		if (p.x < left || p.y < top) {
			return false;
		}
		int col = static_cast<int>((p.x - left) / scale);
		int row = static_cast<int>((p.y - top) / scale);
		size_t letter = static_cast<size_t>(col / 4);
		if (row >= 5 || col % 4 == 3 || letter >= text.size()) {
			return false;
		}
		auto found = pixelFont().find(text[letter]);
		return found != pixelFont().end() && found->second[static_cast<size_t>(row)][col % 4] == '#';
	};
}

double pixelTextWidth(const std::string& text, double scale) {
	return (4.0 * static_cast<double>(text.size()) - 1.0) * scale;
}

struct Box {
	double left, top, right, bottom;
};

// The text centred across the screen, with a one-pixel drop shadow. Returns the text's box with
// the shadow and a margin of `clear` pixels, where no star may come near the letters.
Box addTitle(std::vector<Layer>& layers, const std::string& text, double top, double scale, Colour colour, Colour shadow,
	double clear = 3) {
	double width = pixelTextWidth(text, scale);
	double left = std::floor((SCREEN - width) / 2.0);
	layers.push_back({pixelText(text, left, top, scale), flat(colour)});
	layers.push_back({pixelText(text, left + 1, top + 1, scale), flat(shadow)});
	return {left - clear, top - clear, left + width + 1 + clear, top + 5 * scale + 1 + clear};
}

bool inPolygon(Vec p, const std::vector<Vec>& corners) {
	bool inside = false;
	for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
		const Vec& a = corners[i];
		const Vec& b = corners[j];
		if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
			inside = !inside;
		}
	}
	return inside;
}

// A 5 x 5 heart with its top-left pixel at (left, top).
bool heart(Vec p, int left, int top) {
	static const char* rows[] = {".#.#.", "#####", "#####", ".###.", "..#.."};
	int x = static_cast<int>(std::floor(p.x)) - left;
	int y = static_cast<int>(std::floor(p.y)) - top;
	return x >= 0 && x < 5 && y >= 0 && y < 5 && rows[y][x] == '#';
}

// --- Pictures -----------------------------------------------------------------------------

const Colour NIGHT_TOP{0.02, 0.02, 0.08, 1};
const Colour NIGHT_HORIZON{0.16, 0.10, 0.28, 1};
const Colour FIELD{0.04, 0.10, 0.05, 1};
const Colour ASPHALT{0.28, 0.28, 0.30, 1};
const Colour LINE_WHITE{0.92, 0.92, 0.88, 1};
const Colour LINE_YELLOW{0.95, 0.82, 0.35, 1};
const Colour PINE{0.10, 0.42, 0.18, 1};
const Colour TITLE{1.0, 0.78, 0.20, 1};
const Colour INK{0.05, 0.02, 0.02, 1};
const Colour DASH{0.11, 0.11, 0.13, 1};
// Pale, so that the car ahead shows in the little light that reaches it.
const Colour BODY{0.78, 0.84, 0.95, 1};

// The sky down to the horizon, with stars kept out of the titles' boxes: a star beside a letter
// reads as part of it.
Colour nightSky(Vec p, double horizon, const std::vector<Box>& starless) {
	Colour sky = mix(NIGHT_TOP, NIGHT_HORIZON, std::clamp(p.y / horizon, 0.0, 1.0));
	int x = static_cast<int>(p.x);
	int y = static_cast<int>(p.y);
	bool clear = std::any_of(starless.begin(), starless.end(), [x, y](const Box& box) {
		return x + 1 > box.left && x < box.right && y + 1 > box.top && y < box.bottom;
	});
	if (!clear && hash(x, y) > 0.975) {
		return {0.85, 0.85, 0.95, 1};
	}
	return sky;
}

// A small pine: apex at (x, top), foot at (x, bottom), lit from the left.
bool pine(Vec p, double x, double top, double bottom) {
	double height = bottom - top;
	double half = height * 0.32;
	return inPolygon(p, {{x, top}, {x + half, bottom - height * 0.12}, {x - half, bottom - height * 0.12}})
		|| inRect(p, x - height * 0.05, bottom - height * 0.14, x + height * 0.05, bottom);
}

// The road leaving towards the horizon, as both the menu and the ending show it.
void addRoadView(std::vector<Layer>& layers, double horizon, const std::vector<Box>& starless) {
	const Vec vanish{32, horizon};
	auto roadEdge = [vanish](Vec p, double bottomX) {
		return distanceToSegment(p, vanish, {bottomX, 64}) < 0.25 + 0.9 * (p.y - vanish.y) / (64 - vanish.y);
	};
	// Trees on both sides, nearer ones bigger, front to back.
	for (int i = 0; i < 6; ++i) {
		double t = 1.0 - i / 6.0;
		double foot = horizon + 30 * t * t + 1;
		double size = 2 + 16 * t * t;
		double side = 2 + 34 * t * t;
		layers.push_back({[=](Vec p) { return pine(p, vanish.x - side - 3, foot - size, foot); },
			[t](Vec) { return scaled(PINE, 0.35 + 0.65 * t); }});
		layers.push_back({[=](Vec p) { return pine(p, vanish.x + side + 3, foot - size, foot); },
			[t](Vec) { return scaled(PINE, 0.3 + 0.6 * t); }});
	}
	layers.push_back({[=](Vec p) { return roadEdge(p, 6) || roadEdge(p, 58); }, flat(LINE_WHITE)});
	layers.push_back({[=](Vec p) {
		double t = (p.y - vanish.y) / (64 - vanish.y);
		// Dashes grow towards the viewer: on while a fraction of the perspective depth is even.
		double depth = 1.0 / std::max(t, 0.02);
		return std::fabs(p.x - vanish.x) < 0.2 + 0.8 * t && std::fmod(depth, 2.0) < 1.0 && t > 0.05;
	},
		flat(LINE_YELLOW)});
	// The headlights light the near road; far away it sinks into the night.
	layers.push_back({[=](Vec p) { return p.y >= horizon && inPolygon(p, {vanish, {64, 64}, {0, 64}}); },
		[=](Vec p) { return scaled(ASPHALT, 0.25 + 0.75 * (p.y - horizon) / (64 - horizon)); }});
	layers.push_back({[=](Vec p) { return p.y >= horizon; },
		[=](Vec p) { return scaled(FIELD, 0.6 + 0.6 * (p.y - horizon) / (64 - horizon)); }});
	layers.push_back({[](Vec) { return true; }, [=](Vec p) { return nightSky(p, horizon, starless); }});
}

std::vector<uint8_t> menuPicture() {
	std::vector<Layer> layers;
	std::vector<Box> starless;
	starless.push_back(addTitle(layers, "ROAD", 4, 3, TITLE, INK));
	starless.push_back(addTitle(layers, "NIGHT DRIVE", 22, 1, {0.75, 0.80, 1.0, 1}, INK));
	// The full moon, with a darker sea on it; no star beside it either.
	starless.push_back({52, 1, 64, 15});
	layers.push_back({[](Vec p) { return length(p - Vec{59.5, 8.5}) < 1.2; }, flat({0.80, 0.78, 0.66, 1})});
	layers.push_back({[](Vec p) { return length(p - Vec{59, 8}) < 3.2; }, flat({0.98, 0.95, 0.82, 1})});
	addRoadView(layers, 30, starless);
	return render(SCREEN, SCREEN, layers);
}

// Drawn over the menu and over the ending: a dark band along the bottom with the call to click.
std::vector<uint8_t> clickPicture() {
	std::vector<Layer> layers;
	addTitle(layers, "> CLICK <", 56, 1, {1.0, 0.95, 0.55, 1}, INK);
	layers.push_back({[](Vec p) { return p.y >= 54 && p.y < 63; }, flat({0, 0, 0, 0.6})});
	return render(SCREEN, SCREEN, layers);
}

// The ending: the title over the road, and a plain lower half where the distance is written.
std::vector<uint8_t> endingPicture() {
	std::vector<Layer> layers;
	const Colour red{0.95, 0.20, 0.15, 1};
	std::vector<Box> starless;
	starless.push_back(addTitle(layers, "GAME", 3, 2, {1, 1, 1, 1}, red));
	starless.push_back(addTitle(layers, "OVER", 15, 2, {1, 1, 1, 1}, red));
	layers.push_back({[](Vec p) { return p.y >= 34 && p.y < 35 && p.x >= 6 && p.x < 58; }, flat({0.45, 0.45, 0.5, 1})});
	layers.push_back({[](Vec p) { return p.y >= 34; }, [](Vec p) {
		return mix(Colour{0.10, 0.10, 0.13, 1}, Colour{0.03, 0.03, 0.05, 1}, (p.y - 34) / 30);
	}});
	addRoadView(layers, 27, starless);
	return render(SCREEN, SCREEN, layers);
}

// The car's dashboard along the bottom; the windscreen above it is left clear.
std::vector<uint8_t> dashPicture() {
	std::vector<Layer> layers;
	auto top = [](double x) { return 43 + 0.0035 * (x - 32) * (x - 32); };
	// Recesses for the health lights (middle) and the speed dial (right); the wheel takes the left.
	layers.push_back({[](Vec p) { return inRect(p, 30, 54, 48, 63); }, flat({0.03, 0.03, 0.04, 1})});
	layers.push_back({[](Vec p) { return length(p - Vec{55, 57}) < 8.2; }, flat({0.03, 0.03, 0.04, 1})});
	layers.push_back({[top](Vec p) { return p.y >= top(p.x) && p.y < top(p.x) + 1.2; }, flat({0.30, 0.30, 0.34, 1})});
	layers.push_back({[top](Vec p) { return p.y >= top(p.x); }, [](Vec p) {
		return scaled(DASH, 1.0 + 0.25 * hash(static_cast<int>(p.x), static_cast<int>(p.y)));
	}});
	return render(SCREEN, SCREEN, layers);
}

// The steering wheel, seen from the seat; the orange mark on the rim shows how far it is turned.
std::vector<uint8_t> wheelPicture() {
	const int size = 32;
	const Vec centre{16, 16};
	std::vector<Layer> layers;
	layers.push_back({[centre](Vec p) { return std::fabs(p.x - centre.x) < 1.3 && p.y < 4.6 && length(p - centre) >= 11.4; },
		flat({1.0, 0.55, 0.10, 1})});
	layers.push_back({[centre](Vec p) { return length(p - centre) < 3.2; }, flat({0.55, 0.55, 0.6, 1})});
	layers.push_back({[centre](Vec p) { return length(p - centre) < 4.6; }, flat({0.18, 0.18, 0.2, 1})});
	layers.push_back({[centre](Vec p) {
		return distanceToSegment(p, centre, {4, 17}) < 1.3 || distanceToSegment(p, centre, {28, 17}) < 1.3
			|| distanceToSegment(p, centre, {16, 28}) < 1.5;
	},
		flat({0.22, 0.22, 0.25, 1})});
	layers.push_back({[centre](Vec p) {
		double r = length(p - centre);
		return r < 15.2 && r >= 11.4;
	},
		[centre](Vec p) {
			// Lit from above left.
			double light = dot(p - centre, Vec{-0.6, -0.8}) / 15.2;
			return scaled(Colour{0.24, 0.24, 0.27, 1}, 1.0 + 0.9 * std::max(light, 0.0));
		}});
	return render(size, size, layers);
}

// Health: one lit heart per point left, dark ones for the points lost.
std::vector<uint8_t> healthPicture(int points) {
	std::vector<Layer> layers;
	for (int i = 0; i < 3; ++i) {
		Colour colour = i < points ? Colour{0.95, 0.12, 0.18, 1} : Colour{0.28, 0.07, 0.09, 1};
		layers.push_back({[i](Vec p) { return heart(p, 31 + 6 * i, 56); }, flat(colour)});
	}
	return render(SCREEN, SCREEN, layers);
}

// Speed: a round dial whose needle swings from left (standing) to right (top speed).
std::vector<uint8_t> speedPicture(int step) {
	const Vec centre{55, 57};
	double angle = PI - step * PI / 4;
	Vec tip = centre + Vec{std::cos(angle), -std::sin(angle)} * 5.6;
	std::vector<Layer> layers;
	layers.push_back({[centre](Vec p) { return length(p - centre) < 1.2; }, flat({0.15, 0.15, 0.15, 1})});
	layers.push_back({[centre, tip](Vec p) { return distanceToSegment(p, centre, tip) < 0.6; }, flat({0.9, 0.1, 0.1, 1})});
	for (int i = 0; i <= 4; ++i) {
		double a = PI - i * PI / 4;
		Vec mark = centre + Vec{std::cos(a), -std::sin(a)} * 6.2;
		Colour colour = i == 4 ? Colour{0.9, 0.2, 0.1, 1} : Colour{0.1, 0.1, 0.1, 1};
		layers.push_back({[mark](Vec p) { return length(p - mark) < 0.7; }, flat(colour)});
	}
	layers.push_back({[centre](Vec p) { return length(p - centre) < 7.3; }, [centre](Vec p) {
		return mix(Colour{0.95, 0.93, 0.82, 1}, Colour{0.65, 0.62, 0.55, 1}, std::clamp((p.y - centre.y + 7) / 14, 0.0, 1.0));
	}});
	return render(SCREEN, SCREEN, layers);
}

// Drawn over everything, the ticker included: the roof edge, the pillars and the mirror.
std::vector<uint8_t> dashMaskPicture() {
	std::vector<Layer> layers;
	const Colour frame{0.07, 0.07, 0.09, 1};
	layers.push_back({[](Vec p) { return inRect(p, 25, 4, 39, 8); }, [](Vec p) {
		// The mirror catches a glint of the road behind.
		return (p.x - 25) - (p.y - 4) * 2 > 3 && (p.x - 25) - (p.y - 4) * 2 < 5 ? Colour{0.55, 0.55, 0.65, 1}
																					 : Colour{0.22, 0.24, 0.32, 1};
	}});
	layers.push_back({[](Vec p) { return inRect(p, 24, 3, 40, 9) || inRect(p, 31, 0, 33, 3); }, flat(frame)});
	layers.push_back({[](Vec p) { return p.y < 2.5; }, flat(frame)});
	layers.push_back({[](Vec p) {
		return inPolygon(p, {{0, 0}, {8, 0}, {1.5, 46}, {0, 46}}) || inPolygon(p, {{64, 0}, {56, 0}, {62.5, 46}, {64, 46}});
	},
		flat(frame)});
	return render(SCREEN, SCREEN, layers);
}

// The drive's road picture is a strip of bands side by side, one per strip of the road mesh:
// the shoulder, the edge line, the asphalt, the centre line's dashes and the centre line drawn
// solid for the far stretch, where a dash is shorter than a pixel row. v runs with the road.
enum RoadBand { SHOULDER, EDGE_LINE, ASPHALT_BAND, DASHES, SOLID_LINE };
// The texel columns [first, last) of each band.
const int ROAD_BANDS[][2] = {{0, 4}, {4, 8}, {8, 24}, {24, 28}, {28, 32}};
const int ROAD_PICTURE_WIDTH = 32;
const int ROAD_PICTURE_HEIGHT = 256;

// The car's lights fall off fast: the road is paler than the title's road so that its far
// stretch still shows; the lines are as bright as a picture allows.
const Colour ROAD_ASPHALT{0.40, 0.40, 0.43, 1};
const Colour ROAD_SHOULDER{0.52, 0.48, 0.40, 1};
const Colour ROAD_WHITE{1.0, 1.0, 0.96, 1};
const Colour ROAD_YELLOW{1.0, 0.90, 0.50, 1};

bool inBand(Vec p, RoadBand band) {
	return p.x >= ROAD_BANDS[band][0] && p.x < ROAD_BANDS[band][1];
}

std::vector<uint8_t> roadPicture() {
	std::vector<Layer> layers;
	layers.push_back({[](Vec p) { return inBand(p, EDGE_LINE); }, flat(ROAD_WHITE)});
	layers.push_back({[](Vec p) {
		return inBand(p, SOLID_LINE) || (inBand(p, DASHES) && std::fmod(p.y, 32.0) < 14);
	},
		flat(ROAD_YELLOW)});
	layers.push_back({[](Vec) { return true; }, [](Vec p) {
		double grain = 0.88 + 0.24 * hash(static_cast<int>(p.x), static_cast<int>(p.y));
		return scaled(inBand(p, SHOULDER) ? ROAD_SHOULDER : ROAD_ASPHALT, grain);
	}});
	return render(ROAD_PICTURE_WIDTH, ROAD_PICTURE_HEIGHT, layers);
}

// Every pixel fully opaque or fully clear. The trees are depth-tested: a half-clear edge pixel
// would hide the trees behind it and let the sky show through instead.
std::vector<uint8_t> hardEdges(std::vector<uint8_t> pixels) {
	for (size_t i = 3; i < pixels.size(); i += 4) {
		pixels[i] = pixels[i] >= 128 ? 255 : 0;
	}
	return pixels;
}

// Tree and car share one picture: a pine on the left half, the traffic car's back, side and
// roof on the right half.
std::vector<uint8_t> treePicture() {
	std::vector<Layer> layers;
	// Car back (right half, top): rear window, tail lights, plate, bumper.
	layers.push_back({[](Vec p) { return inRect(p, 34, 15, 40, 19) || inRect(p, 56, 15, 62, 19); }, flat({1.0, 0.12, 0.10, 1})});
	layers.push_back({[](Vec p) { return inRect(p, 44, 16, 52, 20); }, flat({0.92, 0.92, 0.82, 1})});
	layers.push_back({[](Vec p) { return inRect(p, 35, 3, 61, 10); }, flat({0.30, 0.35, 0.46, 1})});
	layers.push_back({[](Vec p) { return inRect(p, 32, 24, 64, 30); }, flat({0.40, 0.40, 0.42, 1})});
	// Car side (right half, middle): windows above, wheels below.
	layers.push_back({[](Vec p) { return length(p - Vec{38, 46}) < 3 || length(p - Vec{58, 46}) < 3; }, flat({0.04, 0.04, 0.04, 1})});
	layers.push_back({[](Vec p) { return inRect(p, 34, 33, 62, 38); }, flat({0.08, 0.10, 0.16, 1})});
	layers.push_back({[](Vec p) { return p.x >= 32 && p.y < 48; }, flat(BODY)});
	layers.push_back({[](Vec p) { return p.x >= 32; }, flat(scaled(BODY, 0.75))});
	// The pine: three tiers over a trunk, the side away from the light darker.
	auto tier = [](Vec p, double top, double bottom, double half) {
		return inPolygon(p, {{16, top}, {16 + half, bottom}, {16 - half, bottom}});
	};
	layers.push_back({[tier](Vec p) {
		return tier(p, 1, 22, 8) || tier(p, 10, 37, 11.5) || tier(p, 21, 53, 15);
	},
		[](Vec p) {
			double shade = p.x < 16 ? 1.0 : 0.75;
			// A lighter fringe along the tiers' lower edges.
			double fringe = std::fmod(p.y - 1, 16.0) > 13 ? 1.25 : 1.0;
			return scaled(PINE, shade * fringe);
		}});
	layers.push_back({[](Vec p) { return inRect(p, 14, 50, 18, 64); }, flat({0.36, 0.22, 0.10, 1})});
	return hardEdges(render(SCREEN, SCREEN, layers));
}

// --- Meshes -------------------------------------------------------------------------------

ObjCorner corner(double x, double y, double z, Vec normalXZ, double ny, double u, double v) {
	return {x, y, z, normalXZ.x, ny, normalXZ.y, u, v};
}

// The scene lays the road mesh 2.25 units wide and 100 long, from the camera's feet on; the
// camera sees 20 degrees across the picture's 64 pixels.
const double ROAD_WIDTH = 2.25;
const double ROAD_LENGTH = 100;
const double DEGREES_PER_PIXEL = 20.0 / 64;
// Beyond this distance a line as wide as near by is thinner than a pixel.
const double NEAR_STRETCH = 16;

// Road-mesh units (the road is 1 wide) that `pixels` pixels of the picture span at distance z.
double pixelsWide(double pixels, double z) {
	return pixels * z * std::tan(DEGREES_PER_PIXEL * PI / 180) / ROAD_WIDTH;
}

// Where the bands of one half of the road lie across the mesh at one distance.
struct RoadRow {
	double z;
	double shoulder, line, centre;
};

// Near by the lines have their painted widths; from there they widen with the distance so that
// each stays about a pixel wide up to the horizon instead of flickering in and out.
RoadRow roadRow(double z) {
	const RoadRow near{z, 0.05, 0.05, 0.03};
	const RoadRow horizon{z, 0.02, pixelsWide(1.15, ROAD_LENGTH), pixelsWide(1.15, ROAD_LENGTH) / 2};
	double t = std::clamp((z - NEAR_STRETCH) / (ROAD_LENGTH - NEAR_STRETCH), 0.0, 1.0);
	return {z, near.shoulder + (horizon.shoulder - near.shoulder) * t, near.line + (horizon.line - near.line) * t,
		near.centre + (horizon.centre - near.centre) * t};
}

// One strip from row a to row b between mesh x positions (left, right) at each row, showing the
// middle of a band's texels (hard pixels never catch the next band). The normal faces the car's
// light: a ground normal would let the light graze the road and leave all but the nearest
// metres black.
void addRoadStrip(ObjMesh& mesh, const RoadRow& a, const RoadRow& b, std::array<double, 2> atA, std::array<double, 2> atB,
	RoadBand band) {
	const double u0 = (ROAD_BANDS[band][0] + 0.5) / ROAD_PICTURE_WIDTH;
	const double u1 = (ROAD_BANDS[band][1] - 0.5) / ROAD_PICTURE_WIDTH;
	auto at = [](const RoadRow& row, double x, double u) {
		return corner(x, 0, row.z / ROAD_LENGTH - 0.5, {0, -1}, 0, u, row.z / ROAD_LENGTH);
	};
	mesh.addQuad(at(a, atA[0], u0), at(b, atB[0], u0), at(b, atB[1], u1), at(a, atA[1], u1));
}

// The x boundaries of the seven strips across a row, left to right.
std::array<double, 8> stripEdges(const RoadRow& row) {
	const double lineIn = 0.5 - row.shoulder - row.line;
	return {-0.5, -0.5 + row.shoulder, -lineIn, -row.centre, row.centre, lineIn, 0.5 - row.shoulder, 0.5};
}

// A unit square on y = 0, centred on the origin, v along z: strips for the shoulders, the edge
// lines, the two lanes and the centre line, dashed near by and solid beyond.
ObjMesh roadMesh() {
	const RoadBand bands[] = {SHOULDER, EDGE_LINE, ASPHALT_BAND, DASHES, ASPHALT_BAND, EDGE_LINE, SHOULDER};
	const RoadRow rows[] = {roadRow(0), roadRow(NEAR_STRETCH), roadRow(ROAD_LENGTH)};
	ObjMesh mesh;
	for (int r = 0; r < 2; ++r) {
		std::array<double, 8> a = stripEdges(rows[r]);
		std::array<double, 8> b = stripEdges(rows[r + 1]);
		for (int i = 0; i < 7; ++i) {
			RoadBand band = bands[i] == DASHES && r == 1 ? SOLID_LINE : bands[i];
			addRoadStrip(mesh, rows[r], rows[r + 1], {a[i], a[i + 1]}, {b[i], b[i + 1]}, band);
		}
	}
	return mesh;
}

// Two crossed upright quads carrying the pine (left half of the picture), foot at the origin.
ObjMesh treeMesh() {
	ObjMesh mesh;
	const double h = 1.6;
	mesh.addQuad(corner(-0.5, 0, 0, {0, -1}, 0, 0, 0), corner(0.5, 0, 0, {0, -1}, 0, 0.5, 0),
		corner(0.5, h, 0, {0, -1}, 0, 0.5, 1), corner(-0.5, h, 0, {0, -1}, 0, 0, 1));
	mesh.addQuad(corner(0, 0, 0.5, {-1, 0}, 0, 0, 0), corner(0, 0, -0.5, {-1, 0}, 0, 0.5, 0),
		corner(0, h, -0.5, {-1, 0}, 0, 0.5, 1), corner(0, h, 0.5, {-1, 0}, 0, 0, 1));
	return mesh;
}

// A box from (x0, y0, z0) to (x1, y1, z1); the back (facing -z, the player) takes picture rows
// backTop..backBottom of the car's back, the sides the side strip, top and front the roof.
void addCarBox(ObjMesh& mesh, double x0, double y0, double z0, double x1, double y1, double z1, double backTop, double backBottom) {
	auto v = [](double row) { return 1.0 - row / 64.0; };
	const double uL = 0.5, uR = 1.0;
	// Back, seen from behind: left of the picture at -x... the car faces +z, so its left is +x.
	mesh.addQuad(corner(x1, y0, z0, {0, -1}, 0, uL, v(backBottom)), corner(x0, y0, z0, {0, -1}, 0, uR, v(backBottom)),
		corner(x0, y1, z0, {0, -1}, 0, uR, v(backTop)), corner(x1, y1, z0, {0, -1}, 0, uL, v(backTop)));
	// Sides: the side strip, rows 32..48 of the picture, stretched over the box's height.
	mesh.addQuad(corner(x0, y0, z0, {-1, 0}, 0, uL, v(48)), corner(x0, y0, z1, {-1, 0}, 0, uR, v(48)),
		corner(x0, y1, z1, {-1, 0}, 0, uR, v(32)), corner(x0, y1, z0, {-1, 0}, 0, uL, v(32)));
	mesh.addQuad(corner(x1, y0, z1, {1, 0}, 0, uL, v(48)), corner(x1, y0, z0, {1, 0}, 0, uR, v(48)),
		corner(x1, y1, z0, {1, 0}, 0, uR, v(32)), corner(x1, y1, z1, {1, 0}, 0, uL, v(32)));
	// Top and front: the roof colour.
	mesh.addQuad(corner(x0, y1, z0, {0, 0}, 1, uL, v(64)), corner(x0, y1, z1, {0, 0}, 1, uL, v(48)),
		corner(x1, y1, z1, {0, 0}, 1, uR, v(48)), corner(x1, y1, z0, {0, 0}, 1, uR, v(64)));
	mesh.addQuad(corner(x0, y0, z1, {0, 1}, 0, uL, v(64)), corner(x1, y0, z1, {0, 1}, 0, uR, v(64)),
		corner(x1, y1, z1, {0, 1}, 0, uR, v(48)), corner(x0, y1, z1, {0, 1}, 0, uL, v(48)));
}

// The traffic car: a body and a cabin, driving towards +z, its back to the player.
ObjMesh carMesh() {
	ObjMesh mesh;
	addCarBox(mesh, -0.25, 0.04, -0.45, 0.25, 0.28, 0.45, 12, 30);
	addCarBox(mesh, -0.2, 0.28, -0.3, 0.2, 0.45, 0.2, 1, 12);
	return mesh;
}

// --- Sounds -------------------------------------------------------------------------------

const int RATE = 44100;

// A fixed noise stream (a linear congruential generator), the same on every run.
struct Noise {
	uint32_t state = 12345;
	double next() {
		state = state * 1664525u + 1013904223u;
		return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
	}
};

// A plucked, slightly square tone that dies away, for the bass line.
void addPluck(std::vector<float>& out, double start, double seconds, double frequency, double level) {
	size_t first = static_cast<size_t>(start * RATE);
	size_t count = static_cast<size_t>(seconds * RATE);
	for (size_t i = 0; i < count && first + i < out.size(); ++i) {
		double t = static_cast<double>(i) / RATE;
		double phase = std::sin(2 * PI * frequency * t);
		double tone = phase + 0.3 * std::sin(6 * PI * frequency * t) + 0.15 * std::sin(10 * PI * frequency * t);
		double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 5) * std::min(1.0, (seconds - t) / 0.01);
		out[first + i] += static_cast<float>(level * envelope * tone);
	}
}

void addHat(std::vector<float>& out, Noise& noise, double start, double level) {
	size_t first = static_cast<size_t>(start * RATE);
	double previous = 0;
	for (size_t i = 0; i < static_cast<size_t>(0.05 * RATE) && first + i < out.size(); ++i) {
		double t = static_cast<double>(i) / RATE;
		double n = noise.next();
		// A first difference keeps only the hiss.
		out[first + i] += static_cast<float>(level * std::exp(-t * 90) * (n - previous));
		previous = n;
	}
}

// Eight seconds that loop: a bass walk under a bell melody in A minor, hats on the off-beats.
std::vector<float> musicLoop() {
	const double beat = 0.5;
	std::vector<float> out(static_cast<size_t>(RATE * 16 * beat), 0.0f);
	const double roots[] = {110.0, 87.31, 130.81, 98.0};
	const double melody[] = {440, 523.25, 659.25, 587.33, 523.25, 440, 392, 440, 349.23, 440, 523.25, 440, 392, 493.88, 587.33, 493.88};
	Noise noise;
	for (int bar = 0; bar < 4; ++bar) {
		for (int eighth = 0; eighth < 8; ++eighth) {
			double at = (bar * 8 + eighth) * beat / 2;
			double octave = eighth % 4 == 3 ? 2.0 : 1.0;
			addPluck(out, at, beat / 2 * 0.9, roots[bar] * octave, 0.35);
			if (eighth % 2 == 1) {
				addHat(out, noise, at, 0.25);
			}
		}
		for (int note = 0; note < 4; ++note) {
			// The last notes' tails are cut by the loop's end; they are short enough not to matter.
			addBell(out, RATE, (bar * 4 + note) * beat + 0.01, melody[bar * 4 + note], 0.22, 0.35);
		}
	}
	return out;
}

// A crash: a low thump, a burst of scraping noise and a metallic clank.
std::vector<float> crash() {
	std::vector<float> out(static_cast<size_t>(RATE * 0.7), 0.0f);
	Noise noise;
	double low = 0;
	double phase = 0;
	for (size_t i = 0; i < out.size(); ++i) {
		double t = static_cast<double>(i) / RATE;
		phase += 2 * PI * (40 + 50 * std::exp(-t * 12)) / RATE;
		low += 0.18 * (noise.next() - low);
		out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 7) + 0.9 * low * std::exp(-t * 9) * std::min(1.0, t / 0.002));
	}
	addBell(out, RATE, 0.02, 311.0, 0.25, 0.12);
	return out;
}

// The ticker's blip: a short falling tone.
std::vector<float> blip() {
	std::vector<float> out(static_cast<size_t>(RATE * 0.09), 0.0f);
	double phase = 0;
	for (size_t i = 0; i < out.size(); ++i) {
		double t = static_cast<double>(i) / RATE;
		phase += 2 * PI * (760 - 1800 * t) / RATE;
		out[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.004) * std::exp(-t * 25));
	}
	return out;
}

// --- Texts --------------------------------------------------------------------------------

const char* SCENARIO = R"({
	"assets": [
		{"id": "road", "type": "texture", "src": "road.png"},
		{"id": "tree", "type": "texture", "src": "tree.png"},
		{"id": "dash", "type": "texture", "src": "dash.png"},
		{"id": "wheel", "type": "texture", "src": "wheel.png"},
		{"id": "dash-mask", "type": "texture", "src": "dash-mask.png"},
		{"id": "health_0", "type": "texture", "src": "health_0.png"},
		{"id": "health_1", "type": "texture", "src": "health_1.png"},
		{"id": "health_2", "type": "texture", "src": "health_2.png"},
		{"id": "health_3", "type": "texture", "src": "health_3.png"},
		{"id": "speed_0", "type": "texture", "src": "speed_0.png"},
		{"id": "speed_1", "type": "texture", "src": "speed_1.png"},
		{"id": "speed_2", "type": "texture", "src": "speed_2.png"},
		{"id": "speed_3", "type": "texture", "src": "speed_3.png"},
		{"id": "speed_4", "type": "texture", "src": "speed_4.png"},
		{"id": "MENU", "type": "texture", "src": "menu.png"},
		{"id": "CLICK", "type": "texture", "src": "click.png"},
		{"id": "ENDING", "type": "texture", "src": "ending.png"},
		{"id": "road", "type": "mesh", "src": "road.obj"},
		{"id": "tree", "type": "mesh", "src": "tree.obj"},
		{"id": "car", "type": "mesh", "src": "car.obj"},
		{"id": "BGM", "type": "audio", "src": "night-drive.ogg", "category": "music"},
		{"id": "bam", "type": "audio", "src": "bam.ogg", "category": "sfx"},
		{"id": "boop", "type": "audio", "src": "boop.ogg", "category": "sfx"},
		{"id": "font", "type": "font", "src": "DejaVuSans-Bold.ttf", "size": "10%"}
	]
}
)";

// Every phrase starts with sixteen spaces, so it rolls in from the right edge of the ticker.
const char* PHRASES = R"({
	// The road scene asks for "phrase" and "firstLine"; the other lists are their parts.
	"escapeChar": "*",
	"firstLine": [
		"                Night Radio, all night long. Hold the button to drive, steer with the mouse."
	],
	"phrase": [
		"                *station* *news*",
		"                *station* *weather*",
		"                *station* *advice*",
		"                A caller says: *caller*",
		"                Now playing: *song* by *band*."
	],
	"station": ["Night Radio:", "KFRN 64 FM:", "Road Radio:"],
	"news": [
		"*animal* seen near the *place* road.",
		"traffic is light on the *place* road tonight.",
		"the *place* diner stays open until dawn.",
		"no one has reached the end of the road yet."
	],
	"weather": [
		"clear skies and *number* degrees.",
		"fog rolling in by the *place* bridge.",
		"a warm wind from the *place* hills."
	],
	"advice": [
		"keep both hands on the wheel.",
		"the road edges bite. Stay off them.",
		"pass other cars with room to spare.",
		"*number* hearts is all you get."
	],
	"caller": [
		"I think I passed that tree before.",
		"my car only has one gear: forward.",
		"I saw *animal* driving a truck!"
	],
	"song": ["Endless Asphalt", "Sixty Four Pixels", "Tail Lights", "The *place* Road"],
	"band": ["The Pines", "Headlight Choir", "*animal* and the Moose"],
	"animal": ["a moose", "an owl", "a fox", "two deer"],
	"place": ["old", "north", "river", "pine", "long"],
	"number": ["three", "nine", "twelve"]
}
)";

const char* SURFACE_VERTEX = R"(#version 150
// The quad is already in clip space; the picture's bottom row is at v = 0.
in vec3 aVertexPosition;
in vec2 aVertexUVs;
out vec2 fragUV;

void main() {
	fragUV = aVertexUVs;
	gl_Position = vec4(aVertexPosition, 1.0);
}
)";

// The picture as it is: the road scene drew the night behind itself into the picture already.
const char* SURFACE_FRAGMENT = R"(#version 150
// Shows the 64 x 64 road picture with hard pixels, opaque.
uniform sampler2D picture;
in vec2 fragUV;
out vec4 outColor;

void main() {
	outColor = vec4(texture(picture, fragUV).rgb, 1.0);
}
)";

// Drawn first into the 64 x 64 picture, so the night costs one fragment per picture pixel rather
// than one per window pixel.
const char* SKY_FRAGMENT = R"(#version 150
// The night behind the road: a sky with twinkling stars above the horizon and dark fields below,
// one star to a picture pixel.
uniform float time;
in vec2 fragUV;
out vec4 outColor;

const float HORIZON = 0.624;

void main() {
	vec3 sky = mix(vec3(0.07, 0.05, 0.16), vec3(0.01, 0.01, 0.05), clamp((fragUV.y - HORIZON) / (1.0 - HORIZON), 0.0, 1.0));
	vec2 cell = floor(fragUV * 64.0);
	float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
	float star = step(0.975, seed) * step(HORIZON + 0.04, fragUV.y) * (0.55 + 0.45 * sin(time * 2.0 + seed * 60.0));
	vec3 night = fragUV.y > HORIZON ? sky + vec3(star) : vec3(0.02, 0.05, 0.03);
	outColor = vec4(night, 1.0);
}
)";

} // namespace

bool makeGameContent(const std::string& root) {
	const std::string assets = root + "/assets/";
	const std::string textures = assets + "textures/";
	const std::string meshes = assets + "meshes/";
	const std::string audio = assets + "audio/";
	const std::string fonts = assets + "fonts/";
	bool ok = true;

	ok = writePng(textures + "road.png", ROAD_PICTURE_WIDTH, ROAD_PICTURE_HEIGHT, roadPicture()) && ok;
	ok = writePng(textures + "tree.png", SCREEN, SCREEN, treePicture()) && ok;
	ok = writePng(textures + "dash.png", SCREEN, SCREEN, dashPicture()) && ok;
	ok = writePng(textures + "wheel.png", 32, 32, wheelPicture()) && ok;
	ok = writePng(textures + "dash-mask.png", SCREEN, SCREEN, dashMaskPicture()) && ok;
	for (int i = 0; i <= 3; ++i) {
		ok = writePng(textures + "health_" + std::to_string(i) + ".png", SCREEN, SCREEN, healthPicture(i)) && ok;
	}
	for (int i = 0; i <= 4; ++i) {
		ok = writePng(textures + "speed_" + std::to_string(i) + ".png", SCREEN, SCREEN, speedPicture(i)) && ok;
	}
	ok = writePng(textures + "menu.png", SCREEN, SCREEN, menuPicture()) && ok;
	ok = writePng(textures + "click.png", SCREEN, SCREEN, clickPicture()) && ok;
	ok = writePng(textures + "ending.png", SCREEN, SCREEN, endingPicture()) && ok;

	ok = writeObj(meshes + "road.obj", roadMesh()) && ok;
	ok = writeObj(meshes + "tree.obj", treeMesh()) && ok;
	ok = writeObj(meshes + "car.obj", carMesh()) && ok;

	ok = writeOgg(audio + "night-drive.ogg", musicLoop(), RATE) && ok;
	ok = writeOgg(audio + "bam.ogg", crash(), RATE) && ok;
	ok = writeOgg(audio + "boop.ogg", blip(), RATE) && ok;

	ok = copyFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", fonts + "DejaVuSans-Bold.ttf") && ok;
	ok = copyFile("/usr/share/doc/fonts-dejavu-core/copyright", fonts + "DejaVuSans-Bold.LICENSE") && ok;

	ok = writeText(assets + "scenario.json", SCENARIO) && ok;
	ok = writeText(assets + "phrases.json", PHRASES) && ok;
	ok = writeText(assets + "RenderSurface_1.vert", SURFACE_VERTEX) && ok;
	ok = writeText(assets + "RenderSurface_1.frag", SURFACE_FRAGMENT) && ok;
	ok = writeText(assets + "NightSky.vert", SURFACE_VERTEX) && ok;
	ok = writeText(assets + "NightSky.frag", SKY_FRAGMENT) && ok;
	return ok;
}

} // namespace content
