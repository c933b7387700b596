/*
 * String constants from which shader components assemble GLSL source: keywords and punctuation,
 * uniform, attribute and varying names, feature-guard macro names, and prebuilt light and material
 * uniform blocks. The tint component declares a uniform in its GLSL text and looks up its location
 * with the same constant, so renaming one here keeps both sides matched. The guarded blocks wrap
 * themselves in #ifndef/#define pairs, so several components can paste the same block into one
 * shader and the compiler keeps only the first. Array sizes in those blocks come from the integer
 * limits below, turned into text with std::to_string.
 */
#pragma once

// The shared vocabulary of every piece of generated GLSL.
//
// The constants are C++17 inline variables defined here in dependency order. An inline variable
// is initialised before any variable defined after it in the same translation unit, so a static
// table built elsewhere from these names (for example the light uniform names) can never read one
// of them before it exists, whatever order the translation units are initialised in.

#include <string>

// Sizes the lights uniform array in GLSL_LIGHT_STRUCT_BLOCK: 32 becomes the text "lights[32]".
constexpr int MAX_LIGHTS = 32;
// Sizes the materials array in GLSL_MATERIAL_STRUCT_BLOCK, giving "materials[5]".
constexpr int MAX_MATERIALS = 5;
// Size of the sampler array that the texture and text components declare.
constexpr int MAX_TEXTURES = 5;

inline const std::string GLSL_GEOMETRY_SUFFIX = "Geo";
// The #define, #ifdef and #ifndef prefixes end in a space, so appending a guard gives for example
// "#define SHADER_COMPONENT_TINT". #endif and #else take nothing after them and carry no space.
inline const std::string GLSL_DEFINE = "#define ";
inline const std::string GLSL_IFDEF = "#ifdef ";
inline const std::string GLSL_IFNDEF = "#ifndef ";
inline const std::string GLSL_ENDIF = "#endif";
inline const std::string GLSL_ELSE = "#else";
// A preprocessor directive ends at the line break, so every directive must be followed by this.
// Without it, the next declaration would become part of the #define.
inline const std::string GLSL_ENDL = "\n";
// Only indents generated lines for readability; GLSL ignores it.
inline const std::string GLSL_TAB = "\t";
inline const std::string GLSL_SEMICOLON = ";";
// Closes each declaration or statement on its own line: "uniform float " + "tintRed" + this gives
// "uniform float tintRed;\n".
inline const std::string GLSL_END_STATEMENT = GLSL_SEMICOLON + GLSL_ENDL;
// Returned by a component that adds nothing to a stage, as the tint does for both bodies.
inline const std::string GLSL_EMPTY = "";
// Qualifier and type prefixes keep a trailing space, so a name appends directly: GLSL_VEC4 + "pos"
// gives "vec4 pos".
inline const std::string GLSL_UNIFORM = "uniform ";
inline const std::string GLSL_OUT = "out ";
inline const std::string GLSL_IN = "in ";
inline const std::string GLSL_VEC4 = "vec4 ";
inline const std::string GLSL_VEC3 = "vec3 ";
inline const std::string GLSL_VEC2 = "vec2 ";
inline const std::string GLSL_MAT4 = "mat4 ";
inline const std::string GLSL_MAT3 = "mat3 ";
inline const std::string GLSL_FLOAT = "float ";
inline const std::string GLSL_INT = "int ";

// Uniform names serve both as identifiers in the generated GLSL and as keys for the location
// lookup, so the two cannot drift apart.
inline const std::string GLSL_UNIFORM_MODEL_MATRIX = "modelMat";
inline const std::string GLSL_UNIFORM_VIEW_MATRIX = "viewMat";
inline const std::string GLSL_UNIFORM_PROJECTION_MATRIX = "projectionMat";
inline const std::string GLSL_UNIFORM_MVP = "MVP";
inline const std::string GLSL_UNIFORM_VP = "VP";
inline const std::string GLSL_UNIFORM_DEPTH_OFFSET = "depthOffset";
inline const std::string GLSL_UNIFORM_TEXTURE_SAMPLER = "textureSampler";
inline const std::string GLSL_UNIFORM_NUM_TEXTURES = "numTextures";
inline const std::string GLSL_UNIFORM_NUM_LIGHTS = "numLights";
inline const std::string GLSL_UNIFORM_LIGHTS = "lights";
inline const std::string GLSL_UNIFORM_DEPTH_MVP = "depthMVP";
inline const std::string GLSL_UNIFORM_SHADOW_MAP_SAMPLER = "shadowMapSampler";
inline const std::string GLSL_UNIFORM_NUM_MATERIALS = "numMaterials";
inline const std::string GLSL_UNIFORM_MATERIALS = "materials";
inline const std::string GLSL_UNIFORM_MATERIAL_TYPE = GLSL_UNIFORM_MATERIALS + "[].materialType";
// One float per channel, declared only in the fragment stage by the tint component and added to
// outColor there.
inline const std::string GLSL_UNIFORM_TINT_RED = "tintRed";
inline const std::string GLSL_UNIFORM_TINT_GREEN = "tintGreen";
inline const std::string GLSL_UNIFORM_TINT_BLUE = "tintBlue";
inline const std::string GLSL_UNIFORM_HUE = "hue";
inline const std::string GLSL_UNIFORM_SATURATION = "saturation";
inline const std::string GLSL_UNIFORM_VALUE = "value";
inline const std::string GLSL_UNIFORM_ALPHA = "alpha";
inline const std::string GLSL_UNIFORM_MASK_TEXTURE = "maskTex";
inline const std::string GLSL_UNIFORM_TEXT_COLOR = "textColor";
inline const std::string GLSL_UNIFORM_TOON_LEVELS = "toonLevels";
inline const std::string GLSL_UNIFORM_TOON_TEXTURE = "toonTexture";

// Names of the per-vertex inputs read by the vertex stage.
inline const std::string GLSL_ATTRIBUTE_POSITION = "aVertexPosition";
inline const std::string GLSL_ATTRIBUTE_COLOR = "aVertexColor";
inline const std::string GLSL_ATTRIBUTE_NORMALS = "aVertexNormals";
inline const std::string GLSL_ATTRIBUTE_UVS = "aVertexUVs";

// The fragment output that colour modifiers write to, for example "outColor.r += tintRed;".
inline const std::string GLSL_OUT_COLOR = "outColor";
inline const std::string GLSL_VARYING_COLOR = "fragColor";
inline const std::string GLSL_VARYING_UV = "fragUV";
inline const std::string GLSL_VARYING_SHADOW_COORD = "shadowCoord";

// Feature guards: each holds its own name, so that components can see one another through the
// preprocessor (a component defines its guard; another tests it).
inline const std::string SHADER_COMPONENT_TEXTURE = "SHADER_COMPONENT_TEXTURE";
inline const std::string SHADER_COMPONENT_WORLDSPACEUVS = "SHADER_COMPONENT_WORLDSPACEUVS";
inline const std::string SHADER_COMPONENT_UV_OFFSET = "SHADER_COMPONENT_UV_OFFSET";
inline const std::string SHADER_COMPONENT_MASK_RENDER = "SHADER_COMPONENT_MASK_RENDER";
inline const std::string SHADER_COMPONENT_SHADOW = "SHADER_COMPONENT_SHADOW";
// Also the #ifndef guard of GLSL_LIGHT_STRUCT_BLOCK. Once it is defined, later pastes of that
// block expand to nothing, so the Light struct and lights array appear once per shader.
inline const std::string SHADER_COMPONENT_LIGHT = "SHADER_COMPONENT_LIGHT";
inline const std::string SHADER_COMPONENT_PHONG = "SHADER_COMPONENT_PHONG";
// Also the guard of GLSL_MATERIAL_STRUCT_BLOCK, which keeps the Material struct and materials
// array to a single declaration per shader.
inline const std::string SHADER_COMPONENT_MATERIAL = "SHADER_COMPONENT_MATERIAL";
inline const std::string SHADER_COMPONENT_AMBIENT = "SHADER_COMPONENT_AMBIENT";
inline const std::string SHADER_COMPONENT_DIFFUSE = "SHADER_COMPONENT_DIFFUSE";
inline const std::string SHADER_COMPONENT_BLINN = "SHADER_COMPONENT_BLINN";
inline const std::string SHADER_COMPONENT_VOXEL = "SHADER_COMPONENT_VOXEL";
// Defined in both the vertex and fragment declarations by the tint component.
inline const std::string SHADER_COMPONENT_TINT = "SHADER_COMPONENT_TINT";
inline const std::string SHADER_COMPONENT_HSV = "SHADER_COMPONENT_HSV";
inline const std::string SHADER_COMPONENT_ALPHA = "SHADER_COMPONENT_ALPHA";
inline const std::string SHADER_COMPONENT_TEXT = "SHADER_COMPONENT_TEXT";
inline const std::string SHADER_COMPONENT_NORMAL = "SHADER_COMPONENT_NORMAL";
inline const std::string SHADER_COMPONENT_DEPTH = "SHADER_COMPONENT_DEPTH";
inline const std::string SHADER_COMPONENT_SSAO = "SHADER_COMPONENT_SSAO";
inline const std::string SHADER_COMPONENT_MASK = "SHADER_COMPONENT_MASK";
inline const std::string SHADER_COMPONENT_MVP = "SHADER_COMPONENT_MVP";
inline const std::string SHADER_COMPONENT_DEPTH_OFFSET = "SHADER_COMPONENT_DEPTH_OFFSET";
inline const std::string SHADER_COMPONENT_TOON = "SHADER_COMPONENT_TOON";

// The light uniform array and its count, guarded so that several lighting components can each
// include it.
inline const std::string GLSL_LIGHT_STRUCT_BLOCK =
	GLSL_IFNDEF + SHADER_COMPONENT_LIGHT + GLSL_ENDL
	+ GLSL_DEFINE + SHADER_COMPONENT_LIGHT + GLSL_ENDL
	+ "struct Light{" + GLSL_ENDL
	+ GLSL_TAB + "int type;" + GLSL_ENDL
	+ GLSL_TAB + "vec3 position;" + GLSL_ENDL
	+ GLSL_TAB + "vec3 intensities;" + GLSL_ENDL
	+ GLSL_TAB + "float ambientCoefficient;" + GLSL_ENDL
	+ GLSL_TAB + "float attenuation;" + GLSL_ENDL
	+ GLSL_TAB + "float cutoff;" + GLSL_ENDL
	+ GLSL_TAB + "float coneAngle;" + GLSL_ENDL
	+ GLSL_TAB + "vec3  coneDirection;" + GLSL_ENDL
	+ "};" + GLSL_ENDL
	+ "uniform Light " + GLSL_UNIFORM_LIGHTS + "[" + std::to_string(MAX_LIGHTS) + "]" + GLSL_END_STATEMENT
	+ "uniform int " + GLSL_UNIFORM_NUM_LIGHTS + GLSL_END_STATEMENT
	+ GLSL_ENDIF + GLSL_ENDL;

// Per-light part of the lighting loop; its closing brace has no line end, so the caller's next
// row continues that line.
inline const std::string GLSL_LIGHT_LOOP_BODY =
	"if(lights[i].type == 1){" + GLSL_ENDL
	+ GLSL_TAB + "//DIRECTIONAL" + GLSL_ENDL
	+ GLSL_TAB + "surfaceToLight = normalize(lights[i].position)" + GLSL_END_STATEMENT
	+ GLSL_TAB + "attenuation = lights[i].attenuation" + GLSL_END_STATEMENT
	+ "} else {" + GLSL_ENDL
	+ GLSL_TAB + "//POINT" + GLSL_ENDL
	+ GLSL_TAB + "surfaceToLight = normalize(lights[i].position - fragWorldPosition)" + GLSL_END_STATEMENT
	+ GLSL_TAB + "//attenuation" + GLSL_ENDL
	+ GLSL_TAB + "float distanceToLight = length(lights[i].position - fragWorldPosition)" + GLSL_END_STATEMENT
	+ GLSL_TAB + "if(lights[i].cutoff > 0){" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB + "distanceToLight = min(distanceToLight, lights[i].cutoff)" + GLSL_END_STATEMENT
	+ GLSL_TAB + GLSL_TAB + "attenuation = 1.0 - distanceToLight / lights[i].cutoff" + GLSL_END_STATEMENT
	+ GLSL_TAB + GLSL_TAB + "attenuation = pow(lights[i].attenuation * attenuation, 2)" + GLSL_END_STATEMENT
	+ GLSL_TAB + "}else{" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB + "attenuation = 1.0 / (1.0 + lights[i].attenuation * pow(distanceToLight, 2))"
	+ GLSL_END_STATEMENT
	+ GLSL_TAB + "}" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB + "//SPOTLIGHT" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB
	+ "float lightToSurfaceAngle = degrees(acos(dot(-surfaceToLight, normalize(lights[i].coneDirection))))"
	+ GLSL_END_STATEMENT
	+ GLSL_TAB + GLSL_TAB + "if(lightToSurfaceAngle > lights[i].coneAngle){" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB + GLSL_TAB + "attenuation = 0.0;" + GLSL_ENDL
	+ GLSL_TAB + GLSL_TAB + "}" + GLSL_ENDL
	+ "}";

// Follows the light block's pattern keyed on SHADER_COMPONENT_MATERIAL. The first paste declares
// the Material struct, materials[5] and numMaterials, and later pastes in the same shader expand
// to nothing. The line break after #endif keeps whatever a component appends next off the
// directive's line.
inline const std::string GLSL_MATERIAL_STRUCT_BLOCK =
	GLSL_IFNDEF + SHADER_COMPONENT_MATERIAL + GLSL_ENDL
	+ GLSL_DEFINE + SHADER_COMPONENT_MATERIAL + GLSL_ENDL
	+ "struct Material{" + GLSL_ENDL
	+ GLSL_TAB + "float shininess;" + GLSL_ENDL
	+ GLSL_TAB + "vec3 specularColor;" + GLSL_ENDL
	+ "};" + GLSL_ENDL
	+ "uniform Material " + GLSL_UNIFORM_MATERIALS + "[" + std::to_string(MAX_MATERIALS) + "]" + GLSL_END_STATEMENT
	+ "uniform int " + GLSL_UNIFORM_NUM_MATERIALS + GLSL_END_STATEMENT
	+ GLSL_ENDIF + GLSL_ENDL;
