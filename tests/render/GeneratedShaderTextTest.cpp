// The generated GLSL, character for character, for every component list the system builds, and
// the shared vocabulary blocks. Expected texts are written out here, not produced by the generator.

#include "GLTest.h"
#include "LogCapture.h"

#include "render/ComponentShaderBase.h"
#include "render/ComponentShaderText.h"
#include "render/ShaderComponentAlpha.h"
#include "render/ShaderComponentDepthOffset.h"
#include "render/ShaderComponentDiffuse.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentText.h"
#include "render/ShaderComponentTexture.h"
#include "render/ShaderComponentTint.h"
#include "render/ShaderVariables.h"

#include <functional>
#include <string>

namespace {

// Read during static initialisation of this file: the vocabulary must already be complete here,
// as it must be for any table of names built before main.
const std::string lightBlockSeenAtStartup = GLSL_LIGHT_STRUCT_BLOCK;
const std::string endStatementSeenAtStartup = GLSL_END_STATEMENT;

// Each vertex text starts with this head. Component declarations go between it and VERTEX_MAIN, in
// the order of the component list.
const std::string VERTEX_HEAD =
	"#version 150\n"
	"in vec3 aVertexPosition;\n"
	"in vec3 aVertexNormals;\n"
	"in vec4 aVertexColor;\n"
	"in vec2 aVertexUVs;\n"
	"out vec3 fragVert;\n"
	"out vec3 fragNormal;\n"
	"out vec4 fragColor;\n"
	"out vec2 fragUV;\n";
// Left open: component vertex bodies follow this, and END closes main.
const std::string VERTEX_MAIN =
	"void main(){\n"
	"\tfragVert= aVertexPosition;\n"
	"\tfragNormal = aVertexNormals;\n"
	"\tfragColor= aVertexColor;\n"
	"\tfragUV = aVertexUVs;\n";
// Each fragment text starts with this head, before any component declarations.
const std::string FRAGMENT_HEAD =
	"#version 150\n"
	"in vec3 fragVert;\n"
	"in vec3 fragNormal;\n"
	"in vec4 fragColor;\n"
	"in vec2 fragUV;\n"
	"out vec4 outColor;\n";
// modFrag starts as the vertex colour. Texture and diffuse bodies then read or scale it before
// FRAGMENT_OUT.
const std::string FRAGMENT_MAIN =
	"void main(){\n"
	"vec4 modFrag = fragColor;\n";
// Outputs are written after this reset to white. TEXTURE_OUTPUT, TINT_OUTPUT and the others then
// multiply or add onto outColor in list order.
const std::string FRAGMENT_OUT = "outColor = vec4(1);\n";
const std::string END = "}";

// Used in both the vertex and the fragment text. Diffuse's fragment body uses modelMat, so
// SceneBase compiles only because MVP is declared first.
const std::string MVP_DECLARATIONS =
	"#define SHADER_COMPONENT_MVP\n"
	"uniform mat4 modelMat;\n"
	"uniform mat4 viewMat;\n"
	"uniform mat4 projectionMat;\n"
	"uniform mat4 MVP;\n";
// The only vertex body any component adds in these cases, so every list that includes MVP ends its
// vertex main with this one line.
const std::string MVP_VERTEX_BODY = "\tgl_Position = MVP * vec4(aVertexPosition, 1.0);\n";

// On the vertex side, texture adds only its define.
const std::string TEXTURE_VERTEX_DECLARATIONS = "#define SHADER_COMPONENT_TEXTURE\n";
// The array size 5 matches MAX_MATERIALS, which is checked separately at 484.
const std::string TEXTURE_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_TEXTURE\n"
	"uniform sampler2D textureSampler[5];\n"
	"uniform int numTextures;\n";
// Unrolled for the five samplers. Each mix has a weight of 0, so GLSL returns its first argument.
// The expected text still fixes the exact wording of all five branches.
const std::string TEXTURE_FRAGMENT_BODY =
	"if(numTextures > 0){\n"
	"vec4 textureRes;\n"
	"\tif (numTextures > 0){\n"
	"\t\ttextureRes = vec4(texture(textureSampler[0], fragUV).rgba);\n"
	"\t}\n"
	"\tif (numTextures > 1){\n"
	"\t\ttextureRes = mix(textureRes, texture(textureSampler[1], fragUV).rgba, 0);\n"
	"\t}\n"
	"\tif (numTextures > 2){\n"
	"\t\ttextureRes = mix(textureRes, texture(textureSampler[2], fragUV).rgba, 0);\n"
	"\t}\n"
	"\tif (numTextures > 3){\n"
	"\t\ttextureRes = mix(textureRes, texture(textureSampler[3], fragUV).rgba, 0);\n"
	"\t}\n"
	"\tif (numTextures > 4){\n"
	"\t\ttextureRes = mix(textureRes, texture(textureSampler[4], fragUV).rgba, 0);\n"
	"\t}\n"
	"modFrag *= textureRes;\n"
	"}\n";
// Multiplies the post-body modFrag into outColor; it runs after FRAGMENT_OUT.
const std::string TEXTURE_OUTPUT = "outColor *= modFrag;\n";

const std::string TINT_VERTEX_DECLARATIONS = "#define SHADER_COMPONENT_TINT\n";
const std::string TINT_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_TINT\n"
	"uniform float tintRed;\n"
	"uniform float tintGreen;\n"
	"uniform float tintBlue;\n";
// Additive per channel. The tint of 0,0,0 used in these lists leaves the colour unchanged.
const std::string TINT_OUTPUT =
	"// modify rgb\n"
	"outColor.r += tintRed;\n"
	"outColor.g += tintGreen;\n"
	"outColor.b += tintBlue;\n";

const std::string ALPHA_VERTEX_DECLARATIONS = "#define SHADER_COMPONENT_ALPHA\n";
const std::string ALPHA_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_ALPHA\n"
	"uniform float alpha;\n";
// Scales only the w (alpha) channel. The Splash case builds alpha 0, yet its text is the same as
// with alpha 1, so the value is not baked into the text.
const std::string ALPHA_OUTPUT =
	"// multiply alpha\n"
	"outColor.w *= alpha;\n";

// Has no vertex counterpart: depth offset adds nothing to the vertex text, as UiBackground and
// Text show.
const std::string DEPTH_OFFSET_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_DEPTH_OFFSET\n"
	"uniform float depthOffset;\n";
const std::string DEPTH_OFFSET_OUTPUT = "gl_FragDepth = gl_FragCoord.z + depthOffset;\n";

const std::string TEXT_VERTEX_DECLARATIONS = "#define SHADER_COMPONENT_TEXT\n";
// The guard lets text reuse texture's sampler uniforms if texture is also in the list, and declare
// them itself otherwise.
const std::string TEXT_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_TEXT\n"
	"#ifndef SHADER_COMPONENT_TEXTURE\n"
	"uniform sampler2D textureSampler[5];\n"
	"uniform int numTextures;\n"
	"#endif\n"
	"uniform vec4 textColor;\n";
// Text reads only the red channel of sampler 0 as coverage, scaled by textColor.a. With no
// textures, textModFrag stays transparent black.
const std::string TEXT_FRAGMENT_BODY =
	"vec4 textModFrag = vec4(0, 0, 0, 0);\n"
	"if(numTextures > 0){\n"
	"textModFrag = vec4(textColor.rgb, texture(textureSampler[0], fragUV).r * textColor.a);\n"
	"}\n";
const std::string TEXT_OUTPUT = "outColor *= textModFrag;\n";

const std::string DIFFUSE_VERTEX_DECLARATIONS = "#define SHADER_COMPONENT_DIFFUSE\n";
// Contains the same light block that test 480 expects GLSL_LIGHT_STRUCT_BLOCK to be, preceded by
// the diffuse define.
const std::string DIFFUSE_FRAGMENT_DECLARATIONS =
	"#define SHADER_COMPONENT_DIFFUSE\n"
	"#ifndef SHADER_COMPONENT_LIGHT\n"
	"#define SHADER_COMPONENT_LIGHT\n"
	"struct Light{\n"
	"\tint type;\n"
	"\tvec3 position;\n"
	"\tvec3 intensities;\n"
	"\tfloat ambientCoefficient;\n"
	"\tfloat attenuation;\n"
	"\tfloat cutoff;\n"
	"\tfloat coneAngle;\n"
	"\tvec3  coneDirection;\n"
	"};\n"
	"uniform Light lights[32];\n"
	"uniform int numLights;\n"
	"#endif\n";
// Disabled when a Blinn or Phong define is present. Between the loop header and its per-light
// colour code it holds GLSL_LIGHT_LOOP_BODY, which is why a "}vec3" appears on one line.
const std::string DIFFUSE_FRAGMENT_BODY =
	"#ifndef SHADER_COMPONENT_BLINN\n"
	"#ifndef SHADER_COMPONENT_PHONG\n"
	"mat3 normalMatrix = transpose(inverse(mat3(modelMat)));\n"
	"vec3 normal = normalize(normalMatrix * fragNormal);\n"
	"vec3 fragWorldPosition = vec3(modelMat * vec4(fragVert, 1));\n"
	"vec3 outDiffuse = vec3(0);\n"
	"float attenuation = 1.0;\n"
	"vec3 surfaceToLight = vec3(0);\n"
	"for(int i = 0; i < numLights; ++i){\n"
	"if(lights[i].type == 1){\n"
	"\t//DIRECTIONAL\n"
	"\tsurfaceToLight = normalize(lights[i].position);\n"
	"\tattenuation = lights[i].attenuation;\n"
	"} else {\n"
	"\t//POINT\n"
	"\tsurfaceToLight = normalize(lights[i].position - fragWorldPosition);\n"
	"\t//attenuation\n"
	"\tfloat distanceToLight = length(lights[i].position - fragWorldPosition);\n"
	"\tif(lights[i].cutoff > 0){\n"
	"\t\tdistanceToLight = min(distanceToLight, lights[i].cutoff);\n"
	"\t\tattenuation = 1.0 - distanceToLight / lights[i].cutoff;\n"
	"\t\tattenuation = pow(lights[i].attenuation * attenuation, 2);\n"
	"\t}else{\n"
	"\t\tattenuation = 1.0 / (1.0 + lights[i].attenuation * pow(distanceToLight, 2));\n"
	"\t}\n"
	"\t\t//SPOTLIGHT\n"
	"\t\tfloat lightToSurfaceAngle = degrees(acos(dot(-surfaceToLight, normalize(lights[i].coneDirection))));\n"
	"\t\tif(lightToSurfaceAngle > lights[i].coneAngle){\n"
	"\t\t\tattenuation = 0.0;\n"
	"\t\t}\n"
	"}vec3 ambient = vec3(lights[i].ambientCoefficient) * lights[i].intensities;\n"
	"//diffuse\n"
	"float diffuseCoefficient = abs(dot(normal, surfaceToLight));\n"
	"vec3 diffuse = diffuseCoefficient * modFrag.rgb * lights[i].intensities;\n"
	"//linear color (color before gamma correction)\n"
	"vec3 linearColor = ambient + (attenuation * (diffuse));\n"
	"//final color (after gamma correction)\n"
	"vec3 gamma = vec3(0.4545454);\n"
	"vec3 gammaColor = pow(linearColor, gamma);\n"
	"outDiffuse += gammaColor;\n"
	"}\n"
	"#endif\n"
	"#endif\n";
// Under the same guards as the body, so outDiffuse is used only where it was declared.
const std::string DIFFUSE_OUTPUT =
	"#ifndef SHADER_COMPONENT_BLINN\n"
	"#ifndef SHADER_COMPONENT_PHONG\n"
	"outColor *= vec4(outDiffuse, 1);\n"
	"#endif\n"
	"#endif\n";

// One row per component list: the factory that builds it and the exact vertex and fragment texts
// expected after compileShader.
struct GeneratedCase {
	const char* name;
	// Returns a new shader each call; the test unloads and deletes it.
	std::function<ComponentShaderBase*()> build;
	std::string vertex;
	std::string fragment;
};

ComponentShaderBase* mvpTexture(float threshold) {
	auto* shader = new ComponentShaderBase();
	shader->components.push_back(new ShaderComponentMVP(shader));
	shader->components.push_back(new ShaderComponentTexture(shader, threshold));
	return shader;
}

// The discard row goes after every component body and before FRAGMENT_OUT. For threshold 0.1 it
// reads "if(modFrag.a <= 0.1){discard;}", which pins the short float formatting.
std::string mvpTextureFragment(const std::string& discardRow) {
	return FRAGMENT_HEAD + MVP_DECLARATIONS + TEXTURE_FRAGMENT_DECLARATIONS + FRAGMENT_MAIN + TEXTURE_FRAGMENT_BODY
		+ discardRow + FRAGMENT_OUT + TEXTURE_OUTPUT + END;
}

// The threshold does not affect the vertex text, so all three threshold cases share this.
const std::string MVP_TEXTURE_VERTEX =
	VERTEX_HEAD + MVP_DECLARATIONS + TEXTURE_VERTEX_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END;

std::vector<GeneratedCase> generatedCases() {
	return {
		{"NoComponents", [] { return new ComponentShaderBase(); }, VERTEX_HEAD + VERTEX_MAIN + END,
			FRAGMENT_HEAD + FRAGMENT_MAIN + FRAGMENT_OUT + END},
		{"MvpAlone",
			[] {
				auto* shader = new ComponentShaderBase();
				shader->components.push_back(new ShaderComponentMVP(shader));
				return shader;
			},
			VERTEX_HEAD + MVP_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + MVP_DECLARATIONS + FRAGMENT_MAIN + FRAGMENT_OUT + END},
		// Axis indicator and physics debug drawer.
		{"MvpTextureNoDiscard", [] { return mvpTexture(-1.0f); }, MVP_TEXTURE_VERTEX, mvpTextureFragment("")},
		{"MvpTextureDiscardAtZero", [] { return mvpTexture(0.0f); }, MVP_TEXTURE_VERTEX,
			mvpTextureFragment("if(modFrag.a <= 0){discard;}\n")},
		// The game's scene shader without its lighting component.
		{"MvpTextureDiscardAtTenth", [] { return mvpTexture(0.1f); }, MVP_TEXTURE_VERTEX,
			mvpTextureFragment("if(modFrag.a <= 0.1){discard;}\n")},
		{"MvpTextureTintAlpha",
			[] {
				auto* shader = mvpTexture(-1.0f);
				shader->components.push_back(new ShaderComponentTint(shader, 0.0f, 0.0f, 0.0f));
				shader->components.push_back(new ShaderComponentAlpha(shader, 1.0f));
				return shader;
			},
			VERTEX_HEAD + MVP_DECLARATIONS + TEXTURE_VERTEX_DECLARATIONS + TINT_VERTEX_DECLARATIONS
				+ ALPHA_VERTEX_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + MVP_DECLARATIONS + TEXTURE_FRAGMENT_DECLARATIONS + TINT_FRAGMENT_DECLARATIONS
				+ ALPHA_FRAGMENT_DECLARATIONS + FRAGMENT_MAIN + TEXTURE_FRAGMENT_BODY + FRAGMENT_OUT + TEXTURE_OUTPUT
				+ TINT_OUTPUT + ALPHA_OUTPUT + END},
		// The game's scene shader: MVP, diffuse, texture with threshold 0.1.
		{"SceneBase",
			[] {
				auto* shader = new ComponentShaderBase();
				shader->components.push_back(new ShaderComponentMVP(shader));
				shader->components.push_back(new ShaderComponentDiffuse(shader));
				shader->components.push_back(new ShaderComponentTexture(shader, 0.1f));
				return shader;
			},
			VERTEX_HEAD + MVP_DECLARATIONS + DIFFUSE_VERTEX_DECLARATIONS + TEXTURE_VERTEX_DECLARATIONS + VERTEX_MAIN
				+ MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + MVP_DECLARATIONS + DIFFUSE_FRAGMENT_DECLARATIONS + TEXTURE_FRAGMENT_DECLARATIONS
				+ FRAGMENT_MAIN + DIFFUSE_FRAGMENT_BODY + TEXTURE_FRAGMENT_BODY + "if(modFrag.a <= 0.1){discard;}\n"
				+ FRAGMENT_OUT + DIFFUSE_OUTPUT + TEXTURE_OUTPUT + END},
		// UI background.
		{"UiBackground",
			[] {
				auto* shader = mvpTexture(-1.0f);
				shader->components.push_back(new ShaderComponentTint(shader, 0.0f, 0.0f, 0.0f));
				shader->components.push_back(new ShaderComponentAlpha(shader, 1.0f));
				shader->components.push_back(new ShaderComponentDepthOffset(shader));
				return shader;
			},
			VERTEX_HEAD + MVP_DECLARATIONS + TEXTURE_VERTEX_DECLARATIONS + TINT_VERTEX_DECLARATIONS
				+ ALPHA_VERTEX_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + MVP_DECLARATIONS + TEXTURE_FRAGMENT_DECLARATIONS + TINT_FRAGMENT_DECLARATIONS
				+ ALPHA_FRAGMENT_DECLARATIONS + DEPTH_OFFSET_FRAGMENT_DECLARATIONS + FRAGMENT_MAIN
				+ TEXTURE_FRAGMENT_BODY + FRAGMENT_OUT + TEXTURE_OUTPUT + TINT_OUTPUT + ALPHA_OUTPUT
				+ DEPTH_OFFSET_OUTPUT + END},
		// UI layer: texture first.
		{"UiLayer",
			[] {
				// Texture is pushed before MVP, so texture's declarations come first in both
				// texts. Declaration order follows list order, not component type.
				auto* shader = new ComponentShaderBase();
				shader->components.push_back(new ShaderComponentTexture(shader, -1.0f));
				shader->components.push_back(new ShaderComponentMVP(shader));
				return shader;
			},
			VERTEX_HEAD + TEXTURE_VERTEX_DECLARATIONS + MVP_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + TEXTURE_FRAGMENT_DECLARATIONS + MVP_DECLARATIONS + FRAGMENT_MAIN + TEXTURE_FRAGMENT_BODY
				+ FRAGMENT_OUT + TEXTURE_OUTPUT + END},
		// Splash scenes.
		{"Splash",
			[] {
				// Alpha of 0.0 still produces the same declarations and output line as alpha 1.0.
				auto* shader = mvpTexture(-1.0f);
				shader->components.push_back(new ShaderComponentAlpha(shader, 0.0f));
				return shader;
			},
			VERTEX_HEAD + MVP_DECLARATIONS + TEXTURE_VERTEX_DECLARATIONS + ALPHA_VERTEX_DECLARATIONS + VERTEX_MAIN
				+ MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + MVP_DECLARATIONS + TEXTURE_FRAGMENT_DECLARATIONS + ALPHA_FRAGMENT_DECLARATIONS
				+ FRAGMENT_MAIN + TEXTURE_FRAGMENT_BODY + FRAGMENT_OUT + TEXTURE_OUTPUT + ALPHA_OUTPUT + END},
		// The ready-made text shader: text, MVP, depth offset.
		{"Text", [] { return new ComponentShaderText(); },
			VERTEX_HEAD + TEXT_VERTEX_DECLARATIONS + MVP_DECLARATIONS + VERTEX_MAIN + MVP_VERTEX_BODY + END,
			FRAGMENT_HEAD + TEXT_FRAGMENT_DECLARATIONS + MVP_DECLARATIONS + DEPTH_OFFSET_FRAGMENT_DECLARATIONS
				+ FRAGMENT_MAIN + TEXT_FRAGMENT_BODY + FRAGMENT_OUT + TEXT_OUTPUT + DEPTH_OFFSET_OUTPUT + END},
	};
}

// Makes gtest print the case name in failure messages instead of the raw struct bytes.
void PrintTo(const GeneratedCase& c, std::ostream* os) {
	*os << c.name;
}

class GeneratedShaderText : public GLTest, public ::testing::WithParamInterface<GeneratedCase> {};
class ShaderVocabularyGL : public GLTest {};

} // namespace

// Compares the texts before and after load, and checks that the program links on the current
// driver.
TEST_P(GeneratedShaderText, TextsMatchAndLinkOnThisDriver) {
	const GeneratedCase& c = GetParam();
	LogCapture log;
	ComponentShaderBase* shader = c.build();
	// Only the text is generated here. The texts are compared before load so that a text mismatch
	// is reported apart from any GL failure.
	shader->compileShader();

	EXPECT_EQ(shader->vertexSource, c.vertex);
	EXPECT_EQ(shader->fragmentSource, c.fragment);
	EXPECT_FALSE(shader->hasGeometryShader);
	EXPECT_TRUE(shader->isCompiled);

	shader->load();
	// gtest only evaluates the streamed message when the expectation fails, so front() is only
	// reached when at least one error was logged.
	EXPECT_TRUE(log.of(LogLevel::Error).empty()) << log.of(LogLevel::Error).front();
	EXPECT_TRUE(shader->loaded);
	EXPECT_GT(shader->programId, 0);
	// A positive id is not enough on its own: the driver must also recognise it as a program
	// object.
	EXPECT_EQ(glIsProgram(static_cast<GLuint>(shader->programId)), GL_TRUE);
	// Only a list with lighting has the light count.
	bool lit = false;
	// Only the diffuse component uses numLights in its text. GL returns −1 for a uniform that is
	// absent or inactive, so the location tracks whether diffuse is in the list.
	for (ShaderComponent* component : shader->components) {
		lit = lit || dynamic_cast<ShaderComponentDiffuse*>(component) != nullptr;
	}
	if (lit) {
		EXPECT_NE(shader->numLightsLocation, -1);
	} else {
		EXPECT_EQ(shader->numLightsLocation, -1);
	}
	// For each MVP component, both the MVP matrix and the position attribute must resolve, since
	// the vertex body uses both. Lists without MVP skip these checks.
	for (ShaderComponent* component : shader->components) {
		if (auto* mvp = dynamic_cast<ShaderComponentMVP*>(component)) {
			EXPECT_NE(mvp->mvpLocation, -1);
			EXPECT_NE(shader->positionLocation, -1);
		}
	}
	// Regenerated at load from the same list: unchanged.
	EXPECT_EQ(shader->vertexSource, c.vertex);
	EXPECT_EQ(shader->fragmentSource, c.fragment);
	// Loading leaves the compiled flag set.
	EXPECT_TRUE(shader->isCompiled);

	shader->unload();
	delete shader;
	// Covers unload and delete together, so a double delete or a stale id would raise a GL error
	// here.
	expectNoGLError("after the shader's life");
}

// Test names come from the case names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryBuiltList, GeneratedShaderText, ::testing::ValuesIn(generatedCases()),
	[](const ::testing::TestParamInfo<GeneratedCase>& info) { return std::string(info.param.name); });

// A plain TEST without the GL fixture: compileShader builds the text without any GL object.
TEST(ComponentShaderTexts, TwoCompilesInARowStoreIdenticalTexts) {
	ComponentShaderBase shader;
	shader.components.push_back(new ShaderComponentMVP(&shader));
	shader.components.push_back(new ShaderComponentTexture(&shader, 0.1f));
	shader.compileShader();
	const std::string vertex = shader.vertexSource;
	const std::string fragment = shader.fragmentSource;
	shader.compileShader();
	EXPECT_EQ(shader.vertexSource, vertex);
	EXPECT_EQ(shader.fragmentSource, fragment);
	// Compiling alone leaves the shader marked dirty; only text generation has happened.
	EXPECT_TRUE(shader.dirty);
	EXPECT_TRUE(shader.isCompiled);
}

TEST(ShaderVocabulary, BlocksAreComposedExactly) {
	EXPECT_EQ(GLSL_END_STATEMENT, ";\n");
	EXPECT_EQ(GLSL_UNIFORM_MATERIAL_TYPE, "materials[].materialType");
	EXPECT_EQ(MAX_LIGHTS, 32);
	EXPECT_EQ(MAX_MATERIALS, 5);
	// Written out in full so that a change to the generated block breaks this test rather than
	// only the shader cases.
	const std::string lightBlock =
		"#ifndef SHADER_COMPONENT_LIGHT\n"
		"#define SHADER_COMPONENT_LIGHT\n"
		"struct Light{\n"
		"\tint type;\n"
		"\tvec3 position;\n"
		"\tvec3 intensities;\n"
		"\tfloat ambientCoefficient;\n"
		"\tfloat attenuation;\n"
		"\tfloat cutoff;\n"
		"\tfloat coneAngle;\n"
		"\tvec3  coneDirection;\n"
		"};\n"
		"uniform Light lights[32];\n"
		"uniform int numLights;\n"
		"#endif\n";
	EXPECT_EQ(GLSL_LIGHT_STRUCT_BLOCK, lightBlock);
	// Both copies taken during static initialisation must already equal the final values.
	EXPECT_EQ(lightBlockSeenAtStartup, lightBlock);
	EXPECT_EQ(endStatementSeenAtStartup, ";\n");

	// Ends with the "}" that closes the if/else and has no trailing newline. Callers must add
	// their own line break, as 544 does with "\n}".
	EXPECT_EQ(GLSL_LIGHT_LOOP_BODY,
		"if(lights[i].type == 1){\n"
		"\t//DIRECTIONAL\n"
		"\tsurfaceToLight = normalize(lights[i].position);\n"
		"\tattenuation = lights[i].attenuation;\n"
		"} else {\n"
		"\t//POINT\n"
		"\tsurfaceToLight = normalize(lights[i].position - fragWorldPosition);\n"
		"\t//attenuation\n"
		"\tfloat distanceToLight = length(lights[i].position - fragWorldPosition);\n"
		"\tif(lights[i].cutoff > 0){\n"
		"\t\tdistanceToLight = min(distanceToLight, lights[i].cutoff);\n"
		"\t\tattenuation = 1.0 - distanceToLight / lights[i].cutoff;\n"
		"\t\tattenuation = pow(lights[i].attenuation * attenuation, 2);\n"
		"\t}else{\n"
		"\t\tattenuation = 1.0 / (1.0 + lights[i].attenuation * pow(distanceToLight, 2));\n"
		"\t}\n"
		"\t\t//SPOTLIGHT\n"
		"\t\tfloat lightToSurfaceAngle = degrees(acos(dot(-surfaceToLight, normalize(lights[i].coneDirection))));\n"
		"\t\tif(lightToSurfaceAngle > lights[i].coneAngle){\n"
		"\t\t\tattenuation = 0.0;\n"
		"\t\t}\n"
		"}");

	EXPECT_EQ(GLSL_MATERIAL_STRUCT_BLOCK,
		"#ifndef SHADER_COMPONENT_MATERIAL\n"
		"#define SHADER_COMPONENT_MATERIAL\n"
		"struct Material{\n"
		"\tfloat shininess;\n"
		"\tvec3 specularColor;\n"
		"};\n"
		"uniform Material materials[5];\n"
		"uniform int numMaterials;\n"
		"#endif\n");
}

// The lighting blocks are only ever used inside generated fragment texts: they must be valid GLSL
// there, the loop body included, and a second inclusion of the light block must be harmless.
TEST_F(ShaderVocabularyGL, BlocksCompileAsFragmentGlsl) {
	// The light block is included twice, and its guard makes the second copy a no-op. The output
	// reads materials[0].shininess and numLights, so neither block's uniforms are optimised away
	// unseen.
	const std::string text = "#version 150\n" + GLSL_LIGHT_STRUCT_BLOCK + GLSL_LIGHT_STRUCT_BLOCK
		+ GLSL_MATERIAL_STRUCT_BLOCK
		+ "in vec3 fragVert;\nout vec4 outColor;\nvoid main(){\n"
		  "vec3 fragWorldPosition = fragVert;\nfloat attenuation = 1.0;\nvec3 surfaceToLight = vec3(0);\n"
		  "for(int i = 0; i < numLights; ++i){\n"
		+ GLSL_LIGHT_LOOP_BODY + "\n}\noutColor = vec4(surfaceToLight * attenuation, materials[0].shininess);\n}";
	LogCapture log;
	// Compiles one stage from an explicit length, without linking.
	GLuint stage = Shader::compileStage(GL_FRAGMENT_SHADER, text.c_str(), static_cast<GLint>(text.size()));
	EXPECT_NE(stage, 0u);
	EXPECT_TRUE(log.of(LogLevel::Error).empty()) << log.of(LogLevel::Error).front();
	// A stage id of 0 means compilation failed and there is nothing to delete; otherwise the stage
	// is released here because only compilation is being tested.
	if (stage != 0) {
		glDeleteShader(stage);
	}
}
