/*
 * Shared setup for the fuzz targets. A static object silences info, warning and error logs. Inputs
 * are written to a per-process temporary folder for loaders that read files. The working directory
 * can move to the repo root, and a hidden GLFW window gives a current GL context with GLEW
 * started. JSON inputs go through the program's own parseJson.
 */
#include "FuzzSupport.h"

#include "core/JsonFile.h"
#include "core/Log.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every hostile input makes the loaders speak; a line per input would drown libFuzzer's own
// output and slow the runs. The observer and the exceptions stay as they are.
struct SilentLog {
	SilentLog() {
		for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
			setLogStream(level, nullptr);
		}
	}
} silentLog;

} // namespace

std::string writeFuzzInput(const uint8_t* data, size_t size, const std::string& extension) {
	// Built once per process: TMPDIR when it is set and non-empty, else /tmp. The process id keeps
	// parallel workers' files apart.
	static const std::string folder = [] {
		const char* tmp = std::getenv("TMPDIR");
		std::string base = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
		return base + "/fern-fuzz-" + std::to_string(getpid());
	}();
	// Called once; its result is ignored, so a folder that already exists is no obstacle. A
	// failure to write shows up in the stream check below.
	static const int made = mkdir(folder.c_str(), 0700);
	(void)made;
	const std::string path = folder + "/input" + extension;
	// Truncation makes each input fully replace the last one written with the same extension.
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
	file.close();
	// Checked after close, so open, write and close failures all abort before a target loads a
	// stale file.
	if (!file) {
		std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
		std::abort();
	}
	return path;
}

void enterRepoRoot() {
	const char* root = std::getenv("FERN_REPO_ROOT");
	// When the variable is unset, the working directory stays as it is.
	if (root != nullptr && chdir(root) != 0) {
		std::perror("fuzz: FERN_REPO_ROOT");
		std::abort();
	}
}

void openHiddenGLContext() {
	if (!glfwInit()) {
		std::fprintf(stderr, "fuzz: no display for the GL context (run under xvfb-run)\n");
		std::abort();
	}
	glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
	GLFWwindow* window = glfwCreateWindow(64, 64, "fern fuzz", nullptr, nullptr);
	if (window == nullptr) {
		std::fprintf(stderr, "fuzz: no GL window\n");
		std::abort();
	}
	glfwMakeContextCurrent(window);
	// GLEW needs this before glewInit to load entry points on core-profile contexts.
	glewExperimental = GL_TRUE;
	if (glewInit() != GLEW_OK) {
		std::fprintf(stderr, "fuzz: GLEW did not start\n");
		std::abort();
	}
}

bool parseFuzzJson(const uint8_t* data, size_t size, Json::Value* root) {
	std::string problem;
	// The problem text is dropped; only success matters to the targets.
	return parseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz input", *root, problem);
}
