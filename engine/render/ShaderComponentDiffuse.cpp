/*
 * Builds the GLSL for per-fragment diffuse lighting and uploads the scene's lights. The fragment
 * texts sit inside #ifndef guards for the Blinn and Phong components, so their lighting takes over
 * when either is present. The uniform names for each light and material slot are built once into
 * string tables. configureLights walks the options' lights, looks up each field's location by name
 * in the shader's program, and uploads only the lights marked dirty. clean calls that upload every
 * time; the shader's lightsDirty flag decides whether it does anything.
 */
#include "render/ShaderComponentDiffuse.h"

#include "core/Log.h"
#include "core/RenderOptions.h"
#include "render/ComponentShaderBase.h"
#include "render/Light.h"

#include <algorithm>
#include <vector>

namespace {

// Suffixes in LightUniform order, so LIGHT_FIELDS[LIGHT_CUTOFF] is ".cutoff"; this order must
// follow the enum's.
const std::array<const char*, LIGHT_UNIFORM_COUNT> LIGHT_FIELDS = {
	".type", ".position", ".intensities", ".ambientCoefficient", ".attenuation", ".cutoff", ".coneAngle",
	".coneDirection"};
const std::array<const char*, MATERIAL_UNIFORM_COUNT> MATERIAL_FIELDS = {".shininess", ".specularColor"};

// "array[i].field" for every element and field, indexed [i][field].
template <size_t Elements, size_t Fields>
std::array<std::array<std::string, Fields>, Elements> uniformNameTable(
	const std::string& array, const std::array<const char*, Fields>& fields) {
	std::array<std::array<std::string, Fields>, Elements> names;
	for (size_t i = 0; i < Elements; ++i) {
		// Example: with array name A, i = 2 and field ".position", this builds "A[2]" and then
		// "A[2].position".
		const std::string element = array + "[" + std::to_string(i) + "]";
		for (size_t field = 0; field < Fields; ++field) {
			names[i][field] = element + fields[field];
		}
	}
	return names;
}

// Both tables exist before main even when nothing asks for them earlier.
const bool tablesBuiltBeforeMain = (lightUniformNames(), materialUniformNames(), true);

} // namespace

const LightUniformNameTable& lightUniformNames() {
	// A function-local static is built once, on the first call, and C++11 makes that first build
	// thread-safe; callers index the reference without copying.
	static const LightUniformNameTable table = uniformNameTable<MAX_LIGHTS>(GLSL_UNIFORM_LIGHTS, LIGHT_FIELDS);
	return table;
}

const MaterialUniformNameTable& materialUniformNames() {
	static const MaterialUniformNameTable table =
		uniformNameTable<MAX_MATERIALS>(GLSL_UNIFORM_MATERIALS, MATERIAL_FIELDS);
	return table;
}

ShaderComponentDiffuse::ShaderComponentDiffuse(ComponentShaderBase* shaderIn) : ShaderComponent(shaderIn) {}

std::string ShaderComponentDiffuse::vertexDeclarations() {
	return GLSL_DEFINE + SHADER_COMPONENT_DIFFUSE + GLSL_ENDL;
}

std::string ShaderComponentDiffuse::fragmentDeclarations() {
	// Only the fragment stage gets the light struct declarations; the vertex stage gets the define
	// alone.
	return GLSL_DEFINE + SHADER_COMPONENT_DIFFUSE + GLSL_ENDL + GLSL_LIGHT_STRUCT_BLOCK;
}

std::string ShaderComponentDiffuse::vertexBody() {
	return GLSL_EMPTY;
}

std::string ShaderComponentDiffuse::fragmentBody() {
	// The loop body's closing brace has no line end: the ambient line continues it.
	return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_ENDL
		+ GLSL_IFNDEF + SHADER_COMPONENT_PHONG + GLSL_ENDL
		+ "mat3 normalMatrix = transpose(inverse(mat3(" + GLSL_UNIFORM_MODEL_MATRIX + ")))" + GLSL_END_STATEMENT
		+ "vec3 normal = normalize(normalMatrix * fragNormal)" + GLSL_END_STATEMENT
		+ "vec3 fragWorldPosition = vec3(" + GLSL_UNIFORM_MODEL_MATRIX + " * vec4(fragVert, 1))" + GLSL_END_STATEMENT
		+ "vec3 outDiffuse = vec3(0)" + GLSL_END_STATEMENT
		+ "float attenuation = 1.0" + GLSL_END_STATEMENT
		+ "vec3 surfaceToLight = vec3(0)" + GLSL_END_STATEMENT
		+ "for(int i = 0; i < " + GLSL_UNIFORM_NUM_LIGHTS + "; ++i){" + GLSL_ENDL
		+ GLSL_LIGHT_LOOP_BODY
		+ "vec3 ambient = vec3(" + GLSL_UNIFORM_LIGHTS + "[i].ambientCoefficient) * " + GLSL_UNIFORM_LIGHTS
		+ "[i].intensities" + GLSL_END_STATEMENT
		+ "//diffuse" + GLSL_ENDL
		+ "float diffuseCoefficient = abs(dot(normal, surfaceToLight))" + GLSL_END_STATEMENT
		+ "vec3 diffuse = diffuseCoefficient * modFrag.rgb * " + GLSL_UNIFORM_LIGHTS + "[i].intensities"
		+ GLSL_END_STATEMENT
		+ "//linear color (color before gamma correction)" + GLSL_ENDL
		+ "vec3 linearColor = ambient + (attenuation * (diffuse))" + GLSL_END_STATEMENT
		+ "//final color (after gamma correction)" + GLSL_ENDL
		+ "vec3 gamma = vec3(0.4545454)" + GLSL_END_STATEMENT
		+ "vec3 gammaColor = pow(linearColor, gamma)" + GLSL_END_STATEMENT
		+ "outDiffuse += gammaColor" + GLSL_END_STATEMENT
		+ "}" + GLSL_ENDL
		+ GLSL_ENDIF + GLSL_ENDL
		+ GLSL_ENDIF + GLSL_ENDL;
}

// Uses the same guards as fragmentBody, so outDiffuse is read only where it was declared.
std::string ShaderComponentDiffuse::outputColorModifier() {
	return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_ENDL
		+ GLSL_IFNDEF + SHADER_COMPONENT_PHONG + GLSL_ENDL
		+ GLSL_OUT_COLOR + " *= vec4(outDiffuse, 1)" + GLSL_END_STATEMENT
		+ GLSL_ENDIF + GLSL_ENDL
		+ GLSL_ENDIF + GLSL_ENDL;
}

void ShaderComponentDiffuse::configureUniforms(MatrixStack*, RenderOptions* renderOptions, NodeRenderable*) {
	configureLights(this, renderOptions);
}

// Ignores this component's own dirty flag: the shader-level lightsDirty gates the upload inside
// configureLights.
void ShaderComponentDiffuse::clean(MatrixStack* matrixStack, RenderOptions* renderOptions, NodeRenderable* node) {
	configureUniforms(matrixStack, renderOptions, node);
	dirty = false;
}

void configureLights(ShaderComponentDiffuse*, RenderOptions* renderOptions) {
	if (renderOptions == nullptr) {
		return;
	}
	// The options may carry any Shader; only a component shader has lightsDirty and the
	// light-count location.
	auto* shader = dynamic_cast<ComponentShaderBase*>(renderOptions->shader);
	if (shader == nullptr) {
		return;
	}
	if (shader->lightsDirty && renderOptions->lights != nullptr) {
		const std::vector<Light*>& lights = *renderOptions->lights;
		const int count = static_cast<int>(lights.size());
		// The count is clamped to MAX_LIGHTS, so the generated loop runs only over declared slots;
		// if MAX_LIGHTS were 8, ten lights would send 8 and log the warning.
		glUniform1i(shader->numLightsLocation, std::min(count, MAX_LIGHTS));
		if (count > MAX_LIGHTS) {
			logWarning("Number of lights surpasses the max allowed number of lights");
		}
		// Without a linked program (unloaded, or a failed link) there is nothing to look names up in.
		const int uploadable = shader->hasProgram() ? std::min(count, MAX_LIGHTS) : 0;
		// Reached by glGetUniformLocation only when uploadable is above 0, which needs programId
		// above 0, so -1 is never cast into a name query.
		const GLuint program = static_cast<GLuint>(shader->programId);
		for (int i = 0; i < uploadable; ++i) {
			const Light* light = lights[static_cast<size_t>(i)];
			// A clean light keeps the values uploaded to its slot earlier; lightDirty is not
			// cleared here.
			if (!light->lightDirty) {
				continue;
			}
			const std::array<std::string, LIGHT_UNIFORM_COUNT>& names = lightUniformNames()[static_cast<size_t>(i)];
			GLint locations[LIGHT_UNIFORM_COUNT];
			for (int field = 0; field < LIGHT_UNIFORM_COUNT; ++field) {
				// Locations are asked by name on each upload rather than cached, so they always
				// belong to the program in the shader now.
				locations[field] = glGetUniformLocation(program, names[static_cast<size_t>(field)].c_str());
			}
			// A field the program never reads has location -1, and GL ignores an upload to it.
			glUniform1i(locations[LIGHT_TYPE], light->type);
			glUniform3f(locations[LIGHT_POSITION], light->position.x, light->position.y, light->position.z);
			glUniform3f(locations[LIGHT_INTENSITIES], light->intensities.x, light->intensities.y,
				light->intensities.z);
			glUniform1f(locations[LIGHT_AMBIENT_COEFFICIENT], light->ambientCoefficient);
			glUniform1f(locations[LIGHT_ATTENUATION], light->attenuation);
			glUniform1f(locations[LIGHT_CUTOFF], light->cutoff);
			glUniform3f(locations[LIGHT_CONE_DIRECTION], light->coneDirection.x, light->coneDirection.y,
				light->coneDirection.z);
			glUniform1f(locations[LIGHT_CONE_ANGLE], light->coneAngle);
		}
	}
	// Cleared even when no light list was given, so nothing is uploaded again until something sets
	// lightsDirty.
	shader->lightsDirty = false;
}
