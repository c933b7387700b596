#pragma once

#include "render/ShaderComponent.h"
// Included for every user of the name tables below: it defines the vocabulary they are built from
// ahead of any variable of the including file, so a table first asked for while that file's
// statics are initialised finds the vocabulary complete.
#include "render/ShaderVariables.h"

#include <array>
#include <string>

// Per-fragment diffuse lighting by the scene's lights, uploaded once per frame while the shader's
// `lightsDirty` is set. The list must hold an MVP component too (the texts read "modelMat").
class ShaderComponentDiffuse : public ShaderComponent {
public:
	explicit ShaderComponentDiffuse(ComponentShaderBase* shader);

	std::string vertexDeclarations() override;
	std::string fragmentDeclarations() override;
	std::string vertexBody() override;
	std::string fragmentBody() override;
	std::string outputColorModifier() override;
	void configureUniforms(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
	// Runs the light upload on every call; the upload itself is gated by the shader's `lightsDirty`.
	void clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) override;
};

// Uploads the options' lights into the options' shader when its `lightsDirty` is set (only the
// lights marked `lightDirty`), then clears `lightsDirty`. The shader's program must be current.
void configureLights(ShaderComponentDiffuse* component, RenderOptions* renderOptions);

// Columns of the light uniform name table, in the order of the GLSL struct.
enum LightUniform {
	LIGHT_TYPE,
	LIGHT_POSITION,
	LIGHT_INTENSITIES,
	LIGHT_AMBIENT_COEFFICIENT,
	LIGHT_ATTENUATION,
	LIGHT_CUTOFF,
	LIGHT_CONE_ANGLE,
	LIGHT_CONE_DIRECTION,
	LIGHT_UNIFORM_COUNT
};
enum MaterialUniform { MATERIAL_SHININESS, MATERIAL_SPECULAR_COLOR, MATERIAL_UNIFORM_COUNT };

using LightUniformNameTable = std::array<std::array<std::string, LIGHT_UNIFORM_COUNT>, MAX_LIGHTS>;
using MaterialUniformNameTable = std::array<std::array<std::string, MATERIAL_UNIFORM_COUNT>, MAX_MATERIALS>;

// "lights[i].type" ... "lights[i].coneDirection" for every light slot. Built on first use (and in
// any case before main), so it is complete whenever it is read, even from another static.
const LightUniformNameTable& lightUniformNames();
// "materials[i].shininess" and "materials[i].specularColor"; built like the light names.
const MaterialUniformNameTable& materialUniformNames();
