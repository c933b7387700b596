// The engine's placeholders in "assets/engine basics", which the catalogue's DEFAULT assets load
// and which stand in for entries without a source: a picture (RGB JPEG, 128 x 128, magenta and
// black squares under a white "F" that shows any flip), its texture-sampler definition, a short
// tone, a small "V" mesh with normals and texture coordinates, and Open Sans copied from
// Debian's fonts-open-sans with its licence.

#include "ContentKit.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace content {

namespace {

const char* const OPEN_SANS = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
const char* const OPEN_SANS_COPYRIGHT = "/usr/share/doc/fonts-open-sans/copyright";
const char* const APACHE_LICENCE = "/usr/share/common-licenses/Apache-2.0";

bool readBytes(const std::string& path, std::string& bytes) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	if (!in) {
		std::fprintf(stderr, "%s: could not be read (is fonts-open-sans installed?)\n", path.c_str());
		return false;
	}
	bytes = content.str();
	return true;
}

// Every edge lies on the 8 x 8 grid of JPEG blocks, so each block is one flat colour and the
// picture survives compression almost exactly.
std::vector<uint8_t> zelbrin(int size) {
	const Colour white{1, 1, 1, 1};
	const Colour magenta{1, 0, 1, 1};
	const Colour black{0, 0, 0, 1};
	std::vector<Layer> layers;
	// The "F": stem, top bar, middle bar (pixels, y down).
	auto f = [](Vec p) {
		return inRect(p, 16, 16, 32, 112) || inRect(p, 16, 16, 96, 32) || inRect(p, 16, 56, 72, 72);
	};
	layers.push_back({f, [white](Vec) { return white; }});
	layers.push_back({[](Vec) { return true; }, [magenta, black](Vec p) {
		const int cell = (static_cast<int>(p.x) / 16 + static_cast<int>(p.y) / 16) % 2;
		return cell == 0 ? magenta : black;
	}});
	std::vector<uint8_t> rgba = render(size, size, layers);
	std::vector<uint8_t> rgb;
	rgb.reserve(static_cast<size_t>(size) * size * 3);
	for (size_t i = 0; i < rgba.size(); i += 4) {
		rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
	}
	return rgb;
}

bool writeJpg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
	// Quality above 90: stb then keeps full-resolution colour.
	if (stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), 95) == 0) {
		std::fprintf(stderr, "%s: could not be written\n", path.c_str());
		return false;
	}
	return true;
}

// A short tone: 660 Hz with a soft attack and an exponential decay.
std::vector<float> tone(int rate) {
	std::vector<float> samples(static_cast<size_t>(rate * 0.6), 0.0f);
	for (size_t i = 0; i < samples.size(); ++i) {
		const double t = static_cast<double>(i) / rate;
		const double attack = std::min(1.0, t / 0.01);
		samples[i] = static_cast<float>(attack * std::exp(-t * 4.0) * std::sin(2 * PI * 660.0 * t));
	}
	return samples;
}

// A "V" of two slanted bars, each a box with its own face normals and a full texture square per
// face. Written with fixed decimals, so the text is the same on every run.
std::string logoObj() {
	std::ostringstream out;
	out << "# Vantor 2 logo: a V of two slanted bars\n";
	out << "o Vantor2_logo\n";
	char line[128];
	const double halfWidth = 0.12;
	const double halfHeight = 0.55;
	const double halfDepth = 0.1;
	const double tilt = 20.0 * PI / 180.0;
	// Positions: 8 per bar; normals: 6 per bar; texture coordinates: 4 shared.
	for (int bar = 0; bar < 2; ++bar) {
		const double side = bar == 0 ? -1.0 : 1.0;
		const double angle = -side * tilt;
		const double c = std::cos(angle);
		const double s = std::sin(angle);
		const double centreX = side * 0.22;
		for (int corner = 0; corner < 8; ++corner) {
			const double x = (corner & 1) ? halfWidth : -halfWidth;
			const double y = (corner & 2) ? halfHeight : -halfHeight;
			const double z = (corner & 4) ? halfDepth : -halfDepth;
			std::snprintf(line, sizeof line, "v %.4f %.4f %.4f\n", centreX + c * x - s * y, s * x + c * y, z);
			out << line;
		}
		const double normals[6][3] = {{c, s, 0}, {-c, -s, 0}, {-s, c, 0}, {s, -c, 0}, {0, 0, 1}, {0, 0, -1}};
		for (const auto& n : normals) {
			std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", n[0] + 0.0, n[1] + 0.0, n[2] + 0.0);
			out << line;
		}
	}
	out << "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
	// Faces as corner indices (x bit 1, y bit 2, z bit 4), counter-clockwise seen from outside.
	const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
	for (int bar = 0; bar < 2; ++bar) {
		for (int face = 0; face < 6; ++face) {
			out << "f";
			for (int k = 0; k < 4; ++k) {
				out << " " << (bar * 8 + faces[face][k] + 1) << "/" << (k + 1) << "/" << (bar * 6 + face + 1);
			}
			out << "\n";
		}
	}
	return out.str();
}

} // namespace

bool makeEngineBasicsContent(const std::string& root) {
	const std::string folder = root + "/assets/engine basics";
	bool ok = true;

	const int size = 128;
	ok = writeJpg(folder + "/img_zelbrin.jpg", size, size, zelbrin(size)) && ok;
	// "t" is taken relative to the definition's own folder.
	ok = writeText(folder + "/img_zelbrin.jpg.def",
		"{\n\t\"t\": \"img_zelbrin.jpg\",\n\t\"u\": 0,\n\t\"v\": 0,\n\t\"w\": 128,\n\t\"h\": 128\n}\n") && ok;

	ok = writeOgg(folder + "/SCENE.ogg", tone(44100), 44100) && ok;
	ok = writeText(folder + "/Vantor2_logo.obj", logoObj()) && ok;

	std::string font;
	std::string copyright;
	std::string licence;
	if (readBytes(OPEN_SANS, font) && readBytes(OPEN_SANS_COPYRIGHT, copyright) && readBytes(APACHE_LICENCE, licence)) {
		ok = writeText(folder + "/OpenSans-Regular.ttf", font) && ok;
		ok = writeText(folder + "/OpenSans-LICENSE.txt",
			"Open Sans (OpenSans-Regular.ttf), copied from Debian's fonts-open-sans.\n\n" + copyright
				+ "\n\nThe Apache License, Version 2.0:\n\n" + licence) && ok;
	} else {
		ok = false;
	}
	return ok;
}

} // namespace content
