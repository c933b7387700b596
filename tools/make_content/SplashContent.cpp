// The splash logos and chimes in "assets/engine basics": two 512 x 256 RGBA pictures with a
// transparent surround (the splash quads show the window's clear colour through it) and two mono
// 44100 Hz chimes of a few seconds.

#include "ContentKit.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// A fern frond: a stem curving from `base` through `turn` degrees over `stemLength`, with
// alternating leaflets that shrink toward the tip.
class Frond {
public:
	Frond(Vec base, double startAngle, double turn, double stemLength, double leafLength, int pairs) {
		// The stem bends evenly along its length: integrate the arc in small steps.
		Vec p = base;
		stem.push_back(p);
		for (int i = 0; i < STEPS; ++i) {
			double angle = (startAngle + turn * (i + 0.5) / STEPS) * PI / 180.0;
			p = p + Vec{std::cos(angle), std::sin(angle)} * (stemLength / STEPS);
			stem.push_back(p);
		}
		// Leaflets lean toward the tip, alternating sides.
		for (int i = 0; i < pairs * 2; ++i) {
			double s = 0.08 + 0.88 * i / (pairs * 2.0);
			double side = (i % 2 == 0) ? 1.0 : -1.0;
			double size = leafLength * (1.0 - 0.8 * s);
			double angle = (startAngle + turn * s + side * 55.0) * PI / 180.0;
			Vec dir{std::cos(angle), std::sin(angle)};
			Vec root = stem[static_cast<size_t>(s * STEPS)];
			leaves.push_back({root + dir * (size * 0.5), dir, {-dir.y, dir.x}, size});
		}
	}

	bool onStem(Vec p) const {
		for (int i = 0; i < STEPS; ++i) {
			double width = 4.0 * (1.0 - 0.7 * i / STEPS);
			if (distanceToSegment(p, stem[i], stem[i + 1]) < width * 0.5) {
				return true;
			}
		}
		return false;
	}

	// Each leaflet is an ellipse with a lobed edge, as on real pinnae.
	bool onLeaflet(Vec p) const {
		for (const Leaf& leaf : leaves) {
			Vec d = p - leaf.centre;
			double u = dot(d, leaf.dir) / (leaf.size * 0.5);
			double v = dot(d, leaf.normal) / (leaf.size * 0.17);
			if (u * u + v * v >= 1.0) {
				continue;
			}
			double lobes = 0.82 + 0.18 * std::cos(u * 5.0 * PI);
			if (std::fabs(v) < lobes * std::sqrt(1.0 - u * u)) {
				return true;
			}
		}
		return false;
	}

	// Position 0..1 along the stem of the stem point nearest to p, for shading.
	double nearestS(Vec p) const {
		size_t best = 0;
		double bestDistance = 1e9;
		for (size_t i = 0; i < stem.size(); ++i) {
			double d = length(p - stem[i]);
			if (d < bestDistance) {
				bestDistance = d;
				best = i;
			}
		}
		return static_cast<double>(best) / STEPS;
	}

private:
	static const int STEPS = 48;
	struct Leaf {
		Vec centre, dir, normal;
		double size;
	};
	std::vector<Vec> stem;
	std::vector<Leaf> leaves;
};

Colour fernGreen(const Frond& frond, Vec p) {
	double s = frond.nearestS(p);
	// Darker at the base, fresher toward the tip.
	return {0.16 + 0.30 * s, 0.48 + 0.35 * s, 0.18 + 0.12 * s, 1.0};
}

std::vector<uint8_t> engineLogo(int width, int height) {
	static const Frond frond{{215.0, 228.0}, -72.0, 62.0, 205.0, 80.0, 9};
	const Vec centre{256.0, 128.0};
	std::vector<Layer> layers;
	layers.push_back({[](Vec p) { return frond.onStem(p); }, [](Vec p) {
		Colour c = fernGreen(frond, p);
		return Colour{c.r * 0.7, c.g * 0.7, c.b * 0.7, 1.0};
	}});
	layers.push_back({[](Vec p) { return frond.onLeaflet(p); }, [](Vec p) { return fernGreen(frond, p); }});
	// A ring around the frond, open at the bottom where the stem leaves it.
	layers.push_back({[centre](Vec p) {
		double r = length(p - centre);
		double angle = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / PI;
		bool gap = angle > 100.0 && angle < 125.0;
		return r > 108.0 && r < 118.0 && !gap;
	}, [centre](Vec p) {
		// A faint vertical sheen on the ring.
		double t = (p.y - (centre.y - 118.0)) / 236.0;
		return Colour{0.80 - 0.25 * t, 0.92 - 0.20 * t, 0.78 - 0.25 * t, 1.0};
	}});
	// Two small seed dots either side, balancing the frond.
	for (double dx : {-170.0, 170.0}) {
		Vec dot{centre.x + dx, centre.y};
		layers.push_back({[dot](Vec p) { return length(p - dot) < 9.0; },
			[](Vec) { return Colour{0.55, 0.80, 0.45, 1.0}; }});
	}
	return render(width, height, layers);
}

// Battlements along the top edge of a wall from left to right.
bool crenellated(Vec p, double left, double top, double right, double bottom, double merlon) {
	if (!inRect(p, left, top, right, bottom)) {
		return false;
	}
	if (p.y >= top + merlon) {
		return true;
	}
	int slot = static_cast<int>((p.x - left) / merlon);
	return slot % 2 == 0;
}

bool roof(Vec p, double left, double right, double base, double apex) {
	if (p.y < apex || p.y >= base) {
		return false;
	}
	double half = (right - left) * 0.5 * (p.y - apex) / (base - apex);
	double mid = (left + right) * 0.5;
	return std::fabs(p.x - mid) <= half;
}

std::vector<uint8_t> castleLogo(int width, int height) {
	static const Frond frond{{132.0, 236.0}, -100.0, 40.0, 150.0, 70.0, 7};
	const Colour stone{0.80, 0.77, 0.70, 1.0};
	const Colour darkStone{0.60, 0.57, 0.52, 1.0};
	const Colour roofRed{0.62, 0.18, 0.16, 1.0};
	const Colour shadow{0.0, 0.0, 0.0, 0.0};

	auto openings = [](Vec p) {
		// The gate arch and the windows are holes through the stone.
		bool gate = (inRect(p, 238, 190, 274, 236)) || length(p - Vec{256, 190}) < 18;
		bool windows = inRect(p, 194, 120, 204, 140) || inRect(p, 308, 120, 318, 140)
			|| inRect(p, 251, 110, 261, 132) || inRect(p, 169, 90, 177, 108) || inRect(p, 335, 90, 343, 108);
		return gate || windows;
	};

	std::vector<Layer> layers;
	layers.push_back({[](Vec p) { return frond.onStem(p); }, [](Vec p) {
		Colour c = fernGreen(frond, p);
		return Colour{c.r * 0.7, c.g * 0.7, c.b * 0.7, 1.0};
	}});
	layers.push_back({[](Vec p) { return frond.onLeaflet(p); }, [](Vec p) { return fernGreen(frond, p); }});
	layers.push_back({openings, [shadow](Vec) { return shadow; }});
	// Pointed roofs on the two side towers.
	layers.push_back({[](Vec p) { return roof(p, 154, 192, 62, 14) || roof(p, 320, 358, 62, 14); },
		[roofRed](Vec) { return roofRed; }});
	// Side towers, the keep between them, and the curtain wall in front.
	layers.push_back({[](Vec p) { return inRect(p, 158, 62, 188, 236) || inRect(p, 324, 62, 354, 236); },
		[darkStone](Vec) { return darkStone; }});
	layers.push_back({[](Vec p) { return crenellated(p, 212, 78, 300, 236, 11); }, [stone](Vec) { return stone; }});
	layers.push_back({[](Vec p) { return crenellated(p, 188, 150, 324, 236, 8.5); }, [stone](Vec) { return stone; }});
	// The ground the castle stands on.
	layers.push_back({[](Vec p) { return inRect(p, 110, 236, 402, 244); },
		[](Vec) { return Colour{0.35, 0.52, 0.25, 1.0}; }});
	return render(width, height, layers);
}

} // namespace

bool makeSplashContent(const std::string& root) {
	const std::string folder = root + "/assets/engine basics";
	const int width = 512;
	const int height = 256;
	const int rate = 44100;
	bool ok = true;

	ok = writePng(folder + "/splash-engine.png", width, height, engineLogo(width, height)) && ok;
	ok = writePng(folder + "/splash-ferncastle.png", width, height, castleLogo(width, height)) && ok;

	// The engine's chime: a rising A major arpeggio that rings out.
	std::vector<float> engine(static_cast<size_t>(rate * 4.0), 0.0f);
	const double arpeggio[] = {440.0, 554.37, 659.25, 880.0};
	for (int i = 0; i < 4; ++i) {
		addBell(engine, rate, 0.05 + 0.32 * i, arpeggio[i], 1.0 - 0.12 * i, 0.9);
	}
	ok = writeOgg(folder + "/Vantor 2.ogg", engine, rate) && ok;

	// The maker's chime: two soft low strikes, a fifth apart.
	std::vector<float> maker(static_cast<size_t>(rate * 2.5), 0.0f);
	addBell(maker, rate, 0.05, 392.0, 1.0, 0.7);
	addBell(maker, rate, 0.45, 587.33, 0.8, 0.6);
	ok = writeOgg(folder + "/Ferncastle.ogg", maker, rate) && ok;

	return ok;
}

} // namespace content
