#pragma once

#include "core/NodeResource.h"

#include <GL/glew.h>
#include <string>
#include <vector>

class MatrixStack;
class NodeRenderable;
class RenderOptions;

// A GLSL program built from a vertex, a fragment and an optional geometry text. The texts stay in
// memory while unloaded, so a reload builds the same program again.
class Shader : public NodeResource {
public:
	// Every live shader in construction order; the frame loop refreshes them once per frame.
	static std::vector<Shader*> allShaders;

	GLint numLightsLocation = -1;
	GLint positionLocation = -1;
	GLint colorLocation = -1;
	GLint normalsLocation = -1;
	GLint uvsLocation = -1;
	// What programId holds before the first load.
	static constexpr GLint PROGRAM_NEVER_LOADED = -1;
	// PROGRAM_NEVER_LOADED until the first load, the linked program while loaded, 0 after unload
	// or a failed link.
	GLint programId = PROGRAM_NEVER_LOADED;
	bool hasGeometryShader = false;
	bool dirty = false;
	std::string vertexFile;
	std::string fragmentFile;
	std::string geometryFile;
	std::string vertexSource;
	std::string fragmentSource;
	std::string geometrySource;
	// The texts are in place for a load; only the shader generator sets it.
	bool isCompiled = false;

	// Auto-released; the generator fills the texts.
	Shader();
	// Reads basePath + ".vert" and ".frag", and ".geom" when hasGeometryShader is set.
	Shader(std::string basePath, bool hasGeometryShader, bool autoRelease);
	~Shader() override;

	virtual void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node);
	// Runs configureUniforms when dirty; the program must be current.
	virtual void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node);
	virtual void makeDirty();

	void load() override;
	void unload() override;

	void readSourceFiles(std::string vertexPath, std::string fragmentPath);
	void readSourceFiles(std::string vertexPath, std::string fragmentPath, std::string geometryPath);
	// Stores the texts only; they take effect at the next load.
	void setSources(std::string vertexText, std::string fragmentText);
	void setSources(std::string vertexText, std::string fragmentText, std::string geometryText);

	// A linked program is there to be made current (not before the first load, not after a failed
	// link or an unload).
	bool hasProgram() const { return programId > 0; }

	// Returns the compiled shader object, or 0 when compilation failed (the failure is logged).
	static GLuint compileStage(GLenum stageType, const char* text, GLint length);

private:
	// The attribute and light-count locations of the linked program.
	void lookUpLocations(GLuint program);
	// Every attribute and uniform location back to -1 (no program to look them up in).
	void forgetLocations();
};
