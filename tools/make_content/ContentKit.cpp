/*
 * Implements the content kit: 2-D vector arithmetic, a supersampling rasteriser that asks a
 * front-to-back layer list for each sample's colour, a bell synthesiser, and writers for PNG, Ogg
 * Vorbis, OBJ and plain text. Ogg files are reopened after libsndfile closes them, and every page
 * is given a fixed serial number and a recomputed checksum, so repeated runs give identical bytes.
 * writeObj and copyFile build their whole output in memory and hand it to writeText, which reports
 * any write failure.
 */
#include "ContentKit.h"

#include <sndfile.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace content {

const double PI = 3.14159265358979323846;

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

namespace {

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting at 0.
uint32_t oggCrc(const uint8_t* data, size_t size) {
	uint32_t crc = 0;
	for (size_t i = 0; i < size; ++i) {
		// Each byte enters the top eight bits and is shifted out one bit at a time, the polynomial
		// folded in whenever a set bit leaves the top.
		crc ^= static_cast<uint32_t>(data[i]) << 24;
		for (int bit = 0; bit < 8; ++bit) {
			crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
		}
	}
	return crc;
}

// libsndfile gives each Ogg stream a random serial number; a fixed one (and the page checksums
// it changes) makes a second run write the same bytes.
bool fixOggSerial(const std::string& path) {
	std::FILE* in = std::fopen(path.c_str(), "rb");
	if (in == nullptr) {
		return false;
	}
	std::vector<uint8_t> bytes;
	uint8_t chunk[65536];
	size_t n = 0;
	while ((n = std::fread(chunk, 1, sizeof(chunk), in)) > 0) {
		bytes.insert(bytes.end(), chunk, chunk + n);
	}
	bool readOk = std::ferror(in) == 0;
	std::fclose(in);
	if (!readOk) {
		return false;
	}
	const uint8_t serial[4] = {0x46, 0x65, 0x72, 0x6e};
	size_t at = 0;
	// A page is a 27-byte header whose byte 26 counts the segments, then the segment table, then
	// the data. Two segments of 255 and 10 give 27 + 2 + 265 = 294 bytes.
	while (at + 27 <= bytes.size()) {
		if (std::memcmp(&bytes[at], "OggS", 4) != 0) {
			std::fprintf(stderr, "%s: not an Ogg page at byte %zu\n", path.c_str(), at);
			return false;
		}
		size_t segments = bytes[at + 26];
		size_t size = 27 + segments;
		// The segment table must lie inside the file before its lengths are summed.
		if (at + size > bytes.size()) {
			return false;
		}
		for (size_t i = 0; i < segments; ++i) {
			size += bytes[at + 27 + i];
		}
		if (at + size > bytes.size()) {
			return false;
		}
		// The serial sits at bytes 14 to 17 and the checksum at 22 to 25; the checksum field has
		// to be zero while the page's CRC is computed.
		std::memcpy(&bytes[at + 14], serial, 4);
		std::memset(&bytes[at + 22], 0, 4);
		uint32_t crc = oggCrc(&bytes[at], size);
		// The checksum is stored least significant byte first.
		for (int i = 0; i < 4; ++i) {
			bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
		}
		at += size;
	}
	std::FILE* out = std::fopen(path.c_str(), "wb");
	if (out == nullptr) {
		return false;
	}
	bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	// A tail too short for a page header leaves `at` short of the end, so the result is false even
	// though the file was rewritten.
	return (std::fclose(out) == 0) && ok && at == bytes.size();
}

// Layers are tried in order; a point that no shape claims is transparent black.
Colour over(const std::vector<Layer>& layers, Vec p) {
	for (const Layer& layer : layers) {
		if (layer.shape(p)) {
			return layer.colour(p);
		}
	}
	return {0, 0, 0, 0};
}

} // namespace

std::vector<uint8_t> render(int width, int height, const std::vector<Layer>& layers) {
	const int n = 4;
	std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
	for (int y = 0; y < height; ++y) {
		for (int x = 0; x < width; ++x) {
			double r = 0, g = 0, b = 0, a = 0;
			for (int sy = 0; sy < n; ++sy) {
				for (int sx = 0; sx < n; ++sx) {
					// Sample points sit at the centres of a 4 x 4 grid, so pixel (2, 3) starts at
					// (2.125, 3.125).
					Vec p{x + (sx + 0.5) / n, y + (sy + 0.5) / n};
					Colour c = over(layers, p);
					// Colour is weighted by alpha so that clear samples at an edge do not pull the
					// colour towards black; alpha alone is averaged as coverage.
					r += c.r * c.a;
					g += c.g * c.a;
					b += c.b * c.a;
					a += c.a;
				}
			}
			uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
			// With no coverage the colour channels stay at the zero the vector started with.
			if (a > 0) {
				out[0] = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0, 1.0) * 255));
				out[1] = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0, 1.0) * 255));
				out[2] = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0, 1.0) * 255));
			}
			out[3] = static_cast<uint8_t>(std::lround(std::clamp(a / (n * n), 0.0, 1.0) * 255));
		}
	}
	return pixels;
}

double distanceToSegment(Vec p, Vec a, Vec b) {
	Vec ab = b - a;
	double t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
	return length(p - (a + ab * t));
}

bool inRect(Vec p, double left, double top, double right, double bottom) {
	// Left and top edges are inside and right and bottom are outside, so rectangles that share an
	// edge never overlap.
	return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

void addBell(std::vector<float>& out, int rate, double start, double frequency, double level, double decay) {
	// Each partial is frequency ratio, amplitude and decay speed. At 440 Hz the second partial
	// rings at 1214.4 Hz, at 0.45 amplitude, dying 1.8 times faster than the first.
	const double partials[][3] = {{1.0, 1.0, 1.0}, {2.76, 0.45, 1.8}, {5.40, 0.22, 3.0}, {0.5, 0.25, 0.7}};
	// Samples before `start` are left as they are, and a start past the end adds nothing.
	size_t first = static_cast<size_t>(start * rate);
	for (size_t i = first; i < out.size(); ++i) {
		double t = static_cast<double>(i - first) / rate;
		// 4 ms attack so the strike does not click.
		double attack = std::min(1.0, t / 0.004);
		double sample = 0;
		for (const auto& partial : partials) {
			sample += partial[1] * std::exp(-t * partial[2] / decay) * std::sin(2 * PI * frequency * partial[0] * t);
		}
		out[i] += static_cast<float>(level * attack * sample);
	}
}

bool writeOgg(const std::string& path, std::vector<float> samples, int rate) {
	// Peak at half scale, and a short fade at the end so the file does not stop on a click.
	float peak = 0;
	for (float s : samples) {
		peak = std::max(peak, std::fabs(s));
	}
	// At 44100 Hz the fade spans 2205 samples; the last one is scaled by 1/2205.
	size_t fade = static_cast<size_t>(rate * 0.05);
	for (size_t i = 0; i < samples.size(); ++i) {
		samples[i] *= 0.5f / peak;
		size_t left = samples.size() - i;
		if (left < fade) {
			samples[i] *= static_cast<float>(left) / fade;
		}
	}
	SF_INFO info{};
	info.samplerate = rate;
	info.channels = 1;
	info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	if (file == nullptr) {
		std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
		return false;
	}
	double quality = 0.4;
	// Vorbis quality on libsndfile's 0 to 1 scale.
	sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
	sf_count_t written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
	sf_close(file);
	// The serial is rewritten only after every sample was written.
	return written == static_cast<sf_count_t>(samples.size()) && fixOggSerial(path);
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
	// The row stride is four bytes per pixel, with rows from the top.
	if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
		std::fprintf(stderr, "%s: could not be written\n", path.c_str());
		return false;
	}
	return true;
}

bool writeText(const std::string& path, const std::string& text) {
	std::FILE* out = std::fopen(path.c_str(), "wb");
	if (out == nullptr) {
		std::fprintf(stderr, "%s: could not be written\n", path.c_str());
		return false;
	}
	bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
	ok = (std::fclose(out) == 0) && ok;
	if (!ok) {
		std::fprintf(stderr, "%s: could not be written\n", path.c_str());
	}
	return ok;
}

bool copyFile(const std::string& from, const std::string& to) {
	std::FILE* in = std::fopen(from.c_str(), "rb");
	if (in == nullptr) {
		std::fprintf(stderr, "%s: could not be read (is its Debian package installed?)\n", from.c_str());
		return false;
	}
	std::string bytes;
	char chunk[65536];
	size_t n = 0;
	while ((n = std::fread(chunk, 1, sizeof(chunk), in)) > 0) {
		bytes.append(chunk, n);
	}
	bool readOk = std::ferror(in) == 0;
	std::fclose(in);
	if (!readOk) {
		std::fprintf(stderr, "%s: could not be read\n", from.c_str());
		return false;
	}
	return writeText(to, bytes);
}

// The quad becomes the triangles (a, b, c) and (a, c, d), both keeping the corners' winding.
void ObjMesh::addQuad(const ObjCorner& a, const ObjCorner& b, const ObjCorner& c, const ObjCorner& d) {
	int first = static_cast<int>(corners.size());
	corners.insert(corners.end(), {a, b, c, d});
	triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

bool writeObj(const std::string& path, const ObjMesh& mesh) {
	std::string text = "# Made by tools/make_content.\n";
	char line[160];
	for (const ObjCorner& c : mesh.corners) {
		std::snprintf(line, sizeof(line), "v %.5f %.5f %.5f\n", c.x, c.y, c.z);
		text += line;
	}
	for (const ObjCorner& c : mesh.corners) {
		std::snprintf(line, sizeof(line), "vt %.5f %.5f\n", c.u, c.v);
		text += line;
	}
	for (const ObjCorner& c : mesh.corners) {
		std::snprintf(line, sizeof(line), "vn %.5f %.5f %.5f\n", c.nx, c.ny, c.nz);
		text += line;
	}
	// One index per corner for all three lists; OBJ counts from 1.
	for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
		int a = mesh.triangles[i] + 1, b = mesh.triangles[i + 1] + 1, c = mesh.triangles[i + 2] + 1;
		std::snprintf(line, sizeof(line), "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
		text += line;
	}
	return writeText(path, text);
}

} // namespace content
