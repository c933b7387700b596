/*
 * Compiles and links GLSL programs from source text that is read from files or set directly, and
 * keeps every shader alive in a static list. readSourceFiles and setSources store the text and
 * mark the shader dirty and not compiled. load then compiles each stage, links the ones that
 * compiled and caches the attribute and light-count locations. It marks the shader loaded even
 * when the link failed, leaving the program id at 0. unload deletes the program and clears the
 * locations, so the next load recompiles from the stored text. clean calls configureUniforms only
 * while the shader is dirty.
 */
#include "render/Shader.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/ShaderVariables.h"

#include <algorithm>

// Both constructors add the new shader, and the destructor removes it.
std::vector<Shader*> Shader::allShaders;

namespace {

// Deletes the stage objects when load leaves, also when a log switch turns an error into an
// exception half way.
struct StageObjects {
	// Zero means no object: never created, failed to compile, or a stage the shader does not have.
	GLuint vertex = 0;
	GLuint fragment = 0;
	GLuint geometry = 0;

	StageObjects() = default;
	// Not copyable, so each stage object is deleted exactly once.
	StageObjects(const StageObjects&) = delete;
	StageObjects& operator=(const StageObjects&) = delete;
	~StageObjects() {
		for (GLuint stage : {vertex, fragment, geometry}) {
			if (stage != 0) {
				glDeleteShader(stage);
			}
		}
	}
};

// The info log of a shader or program object, read with the matching pair of GL calls.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
	GLint length = 0;
	getLength(object, GL_INFO_LOG_LENGTH, &length);
	// A missing log (length 0) gives an empty string without the second call.
	if (length <= 0) {
		return "";
	}
	std::string log(static_cast<size_t>(length), '\0');
	GLsizei written = 0;
	getLog(object, length, &written, log.data());
	// GL counts the terminating null in the length but not in what it writes, so the resize drops
	// that trailing null.
	log.resize(static_cast<size_t>(written));
	return log;
}

std::string shaderInfoLog(GLuint shader) {
	return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programInfoLog(GLuint program) {
	return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

GLuint compileText(GLenum stageType, const std::string& text) {
	// The size travels with the text, so compileStage can quote exactly this text in its error
	// message.
	return Shader::compileStage(stageType, text.c_str(), static_cast<GLint>(text.size()));
}

// Each stage the shader has; one that fails to compile stays 0 (the failure is logged).
void compileStages(const Shader& shader, StageObjects& stages) {
	stages.vertex = compileText(GL_VERTEX_SHADER, shader.vertexSource);
	stages.fragment = compileText(GL_FRAGMENT_SHADER, shader.fragmentSource);
	// The geometry stage stays 0 unless the shader was given one.
	if (shader.hasGeometryShader) {
		stages.geometry = compileText(GL_GEOMETRY_SHADER, shader.geometrySource);
	}
}

// Whether the program linked. A stage that failed to compile is left out; the link then decides.
bool linkStages(GLuint program, const StageObjects& stages) {
	for (GLuint stage : {stages.vertex, stages.fragment, stages.geometry}) {
		if (stage != 0) {
			glAttachShader(program, stage);
		}
	}
	glLinkProgram(program);
	// Starts as GL_FALSE, so a query that writes nothing reads as not linked.
	GLint status = GL_FALSE;
	glGetProgramiv(program, GL_LINK_STATUS, &status);
	return status != GL_FALSE;
}

} // namespace

// Made with no sources: setSources must come before load, or load compiles empty text.
Shader::Shader() : NodeResource(true) {
	allShaders.push_back(this);
}

Shader::Shader(std::string basePath, bool hasGeometryShaderIn, bool autoReleaseIn)
	: NodeResource(autoReleaseIn), hasGeometryShader(hasGeometryShaderIn) {
	// For example, base path "shaders/flat" without a geometry stage reads shaders/flat.vert and
	// shaders/flat.frag.
	if (hasGeometryShader) {
		readSourceFiles(basePath + ".vert", basePath + ".frag", basePath + ".geom");
	} else {
		readSourceFiles(basePath + ".vert", basePath + ".frag");
	}
	allShaders.push_back(this);
}

Shader::~Shader() {
	// Removed by address; a shader not in the list leaves the list unchanged.
	auto found = std::find(allShaders.begin(), allShaders.end(), this);
	if (found != allShaders.end()) {
		allShaders.erase(found);
	}
	// A holder that forgot to unload must not leak the program.
	if (loaded && programId > 0 && glIsProgram(static_cast<GLuint>(programId)) == GL_TRUE) {
		glDeleteProgram(static_cast<GLuint>(programId));
	}
}

void Shader::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {}

void Shader::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	// configureUniforms runs once per dirty period; makeDirty, setSources or unload make the next
	// clean call it again.
	if (dirty) {
		configureUniforms(matrixStack, renderOptions, node);
		dirty = false;
	}
}

void Shader::makeDirty() {
	dirty = true;
}

void Shader::readSourceFiles(std::string vertexPath, std::string fragmentPath) {
	vertexFile = vertexPath;
	fragmentFile = fragmentPath;
	// Both files are read before setSources, so the stored sources change together.
	std::string vertexText = readWholeFile(vertexPath, FileKind::Shader);
	std::string fragmentText = readWholeFile(fragmentPath, FileKind::Shader);
	setSources(vertexText, fragmentText);
}

void Shader::readSourceFiles(std::string vertexPath, std::string fragmentPath, std::string geometryPath) {
	vertexFile = vertexPath;
	fragmentFile = fragmentPath;
	geometryFile = geometryPath;
	std::string vertexText = readWholeFile(vertexPath, FileKind::Shader);
	std::string fragmentText = readWholeFile(fragmentPath, FileKind::Shader);
	std::string geometryText = readWholeFile(geometryPath, FileKind::Shader);
	setSources(vertexText, fragmentText, geometryText);
}

// New text only takes effect after unload and then load, because load returns at once while a
// program is loaded.
void Shader::setSources(std::string vertexText, std::string fragmentText) {
	vertexSource = std::move(vertexText);
	fragmentSource = std::move(fragmentText);
	// The two-source form drops any geometry stage that was set before.
	hasGeometryShader = false;
	dirty = true;
	isCompiled = false;
}

void Shader::setSources(std::string vertexText, std::string fragmentText, std::string geometryText) {
	vertexSource = std::move(vertexText);
	fragmentSource = std::move(fragmentText);
	geometrySource = std::move(geometryText);
	hasGeometryShader = true;
	dirty = true;
	isCompiled = false;
}

// Returns the compiled shader object for the caller to delete. On failure the object is deleted,
// the error is logged with the source text and info log, and 0 is returned.
GLuint Shader::compileStage(GLenum stageType, const char* text, GLint length) {
	GLuint shader = glCreateShader(stageType);
	glShaderSource(shader, 1, &text, &length);
	glCompileShader(shader);
	GLint status = GL_FALSE;
	glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
	if (status == GL_TRUE) {
		return shader;
	}
	std::string message = "Shader could not be compiled.\n\n" + std::string(text, static_cast<size_t>(length))
		+ "\n\n\t" + shaderInfoLog(shader);
	// Deleted before logging: the error sink may throw.
	glDeleteShader(shader);
	logError(message);
	return 0;
}

void Shader::load() {
	if (loaded) {
		return;
	}
	// Declared before the program is made, so any exit from load, normal or thrown, deletes the
	// stage objects.
	StageObjects stages;
	compileStages(*this, stages);
	GLuint program = glCreateProgram();
	programId = static_cast<GLint>(program);
	if (linkStages(program, stages)) {
		// After a successful link, the vertex and fragment objects are detached so that their
		// deletion frees them.
		for (GLuint stage : {stages.vertex, stages.fragment}) {
			if (stage != 0) {
				glDetachShader(program, stage);
			}
		}
		// Locations are read only from a program that linked.
		lookUpLocations(program);
	} else {
		// The message is built before the program is deleted, while its log can still be read.
		std::string message = "Shader could not be loaded" + programInfoLog(program);
		glDeleteProgram(program);
		// Keeping the deleted name would let a later program reuse it under this shader.
		programId = 0;
		logError(message);
		// Cleared so that no location from an earlier load is used with the failed program.
		forgetLocations();
	}
	// The stage objects are deleted as `stages` goes.
	loaded = true;
}

// A name the linked program does not use gives -1, which bindVertexAttribute ignores.
void Shader::lookUpLocations(GLuint program) {
	positionLocation = glGetAttribLocation(program, GLSL_ATTRIBUTE_POSITION.c_str());
	colorLocation = glGetAttribLocation(program, GLSL_ATTRIBUTE_COLOR.c_str());
	normalsLocation = glGetAttribLocation(program, GLSL_ATTRIBUTE_NORMALS.c_str());
	uvsLocation = glGetAttribLocation(program, GLSL_ATTRIBUTE_UVS.c_str());
	numLightsLocation = glGetUniformLocation(program, GLSL_UNIFORM_NUM_LIGHTS.c_str());
}

void Shader::forgetLocations() {
	positionLocation = -1;
	colorLocation = -1;
	normalsLocation = -1;
	uvsLocation = -1;
	numLightsLocation = -1;
}

void Shader::unload() {
	if (!loaded) {
		return;
	}
	// Cleared first: the error sink below may throw.
	loaded = false;
	// Only a name that GL still knows as a program is deleted. The locations, dirty and isCompiled
	// are reset with it, so the next load starts over.
	if (programId > 0 && glIsProgram(static_cast<GLuint>(programId)) == GL_TRUE) {
		glDeleteProgram(static_cast<GLuint>(programId));
		programId = 0;
		forgetLocations();
		dirty = true;
		isCompiled = false;
	} else {
		logError("not actually a shader?");
	}
}
