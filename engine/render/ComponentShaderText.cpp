/*
 * Builds the text shader's list in a fixed order, text first, then MVP and depth offset,
 * generating and loading its GLSL.
 */
#include "render/ComponentShaderText.h"

#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentText.h"

ComponentShaderText::ComponentShaderText() : textComponent(new ShaderComponentText(this)) {
	components.push_back(textComponent);
	components.push_back(new ShaderComponentMVP(this));
	components.push_back(new ShaderComponentDepthOffset(this));
	compileShader();
	load();
}
