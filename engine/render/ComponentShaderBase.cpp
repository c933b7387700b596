/*
 * Generates a shader's vertex and fragment GLSL, plus a geometry stage when a geometry component
 * is set, by placing each component's text into a fixed frame in list order. Uniforms are
 * configured once per load: clean configures them while the shader is dirty, and unload marks the
 * shader and every component dirty for the next program. load refreshes the texts after the GL
 * load, so they match the current list at the next reload. makeTexturedShader builds the common
 * list and hands back a shader holding one reference.
 */
#include "render/ComponentShaderBase.h"

#include "render/GeometryComponent.h"
#include "render/ShaderComponent.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"
#include "render/ShaderVariables.h"

ComponentShaderBase::ComponentShaderBase() = default;

ComponentShaderBase::~ComponentShaderBase() {
	// Components are deleted from last to first, each once, since the list owns them.
	while (!components.empty()) {
		delete components.back();
		components.pop_back();
	}
}

void ComponentShaderBase::configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions,
	NodeRenderable* node) {
	for (ShaderComponent* component : components) {
		component->configureUniforms(matrixStack, renderOptions, node);
	}
}

void ComponentShaderBase::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	// Uniforms are configured only while dirty; every component's and the geometry component's
	// clean still runs on each call.
	if (dirty) {
		configureUniforms(matrixStack, renderOptions, node);
		dirty = false;
	}
	for (ShaderComponent* component : components) {
		component->clean(matrixStack, renderOptions, node);
	}
	if (geometryComponent != nullptr) {
		geometryComponent->clean(matrixStack, renderOptions, node);
	}
}

void ComponentShaderBase::load() {
	// A second load while loaded does nothing, so components are not loaded twice.
	if (loaded) {
		return;
	}
	Shader::load();
	for (ShaderComponent* component : components) {
		component->load();
	}
	// Refresh the texts from the current list for the next reload.
	compileShader();
}

void ComponentShaderBase::unload() {
	if (!loaded) {
		return;
	}
	for (ShaderComponent* component : components) {
		component->unload();
	}
	Shader::unload();
	// A new program has none of the old uniform values, so both the shader and each component must
	// configure again.
	makeDirty();
	for (ShaderComponent* component : components) {
		component->makeDirty();
	}
}

std::string ComponentShaderBase::buildVertexShader() {
	// With a geometry stage the vertex outputs carry the suffix and the geometry shader sits
	// between; the fragment shader always reads the plain names.
	const std::string suffix = geometryComponent != nullptr ? GLSL_GEOMETRY_SUFFIX : GLSL_EMPTY;
	std::string text = "#version 150" + GLSL_ENDL
		+ "in vec3 " + GLSL_ATTRIBUTE_POSITION + GLSL_END_STATEMENT
		+ "in vec3 " + GLSL_ATTRIBUTE_NORMALS + GLSL_END_STATEMENT
		+ "in vec4 " + GLSL_ATTRIBUTE_COLOR + GLSL_END_STATEMENT
		+ "in vec2 " + GLSL_ATTRIBUTE_UVS + GLSL_END_STATEMENT
		+ "out vec3 fragVert" + suffix + GLSL_END_STATEMENT
		+ "out vec3 fragNormal" + suffix + GLSL_END_STATEMENT
		+ "out vec4 fragColor" + suffix + GLSL_END_STATEMENT
		+ "out vec2 fragUV" + suffix + GLSL_END_STATEMENT;
	// The geometry component's declarations come before the components', but its body runs after
	// theirs.
	if (geometryComponent != nullptr) {
		text += geometryComponent->vertexDeclarations();
	}
	for (ShaderComponent* component : components) {
		text += component->vertexDeclarations();
	}
	// The blank before "=" on only two of these lines is part of the fixed text.
	text += "void main(){" + GLSL_ENDL
		+ GLSL_TAB + "fragVert" + suffix + "= aVertexPosition" + GLSL_END_STATEMENT
		+ GLSL_TAB + "fragNormal" + suffix + " = aVertexNormals" + GLSL_END_STATEMENT
		+ GLSL_TAB + "fragColor" + suffix + "= aVertexColor" + GLSL_END_STATEMENT
		+ GLSL_TAB + "fragUV" + suffix + " = aVertexUVs" + GLSL_END_STATEMENT;
	for (ShaderComponent* component : components) {
		text += component->vertexBody();
	}
	if (geometryComponent != nullptr) {
		text += geometryComponent->vertexBody();
	}
	text += "}";
	return text;
}

std::string ComponentShaderBase::buildFragmentShader() {
	std::string text = "#version 150" + GLSL_ENDL
		+ "in vec3 fragVert" + GLSL_END_STATEMENT
		+ "in vec3 fragNormal" + GLSL_END_STATEMENT
		+ "in vec4 fragColor" + GLSL_END_STATEMENT
		+ "in vec2 fragUV" + GLSL_END_STATEMENT
		+ "out vec4 " + GLSL_OUT_COLOR + GLSL_END_STATEMENT;
	for (ShaderComponent* component : components) {
		text += component->fragmentDeclarations();
	}
	// Fragment bodies work on modFrag, which starts as the interpolated vertex colour.
	text += "void main(){" + GLSL_ENDL + "vec4 modFrag = fragColor" + GLSL_END_STATEMENT;
	for (ShaderComponent* component : components) {
		text += component->fragmentBody();
	}
	// The output starts as opaque white and each component's modifier changes it in list order.
	text += GLSL_OUT_COLOR + " = vec4(1)" + GLSL_END_STATEMENT;
	for (ShaderComponent* component : components) {
		text += component->outputColorModifier();
	}
	text += "}";
	return text;
}

void ComponentShaderBase::compileShader() {
	if (geometryComponent != nullptr) {
		std::string geometryText = geometryComponent->geometryShader();
		std::string fragmentText = buildFragmentShader();
		std::string vertexText = buildVertexShader();
		setSources(vertexText, fragmentText, geometryText);
	} else {
		std::string fragmentText = buildFragmentShader();
		std::string vertexText = buildVertexShader();
		setSources(vertexText, fragmentText);
	}
	// Here it means the texts are generated; no GL program exists until load.
	isCompiled = true;
}

ComponentShaderBase* makeTexturedShader(const std::string& name, float alphaDiscardThreshold,
	const ComponentAdder& beforeTexture, const ComponentAdder& afterTexture) {
	auto* shader = new ComponentShaderBase();
	// The MVP component is always first, so the position transform precedes every added
	// component's code.
	shader->components.push_back(new ShaderComponentMVP(shader));
	if (beforeTexture) {
		beforeTexture(shader);
	}
	shader->components.push_back(new ShaderComponentTexture(shader, alphaDiscardThreshold));
	if (afterTexture) {
		afterTexture(shader);
	}
	shader->compileShader();
	shader->name = name;
	// The one reference belongs to the builder; the shader does not release it itself.
	shader->referenceCount += 1;
	return shader;
}
