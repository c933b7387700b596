// Lights as scene nodes, the light uniform names, and the light upload into generated programs:
// what reaches a program, when, and the per-frame protocol through the scene and the frame loop.

#include "GLTest.h"
#include "LogCapture.h"

#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/ComponentShaderBase.h"
#include "render/Light.h"
#include "render/OrthographicCamera.h"
#include "render/PointLight.h"
#include "render/ShaderComponentDiffuse.h"
#include "render/ShaderComponentMVP.h"
#include "render/ShaderComponentTexture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Read while this file's statics are initialised, before main: the tables must be complete even
// when asked for this early, from a file initialised in whatever order.
const std::string lastLightNameSeenAtStartup = lightUniformNames()[31][LIGHT_CONE_DIRECTION];
// Same early read for the material table.
const std::string lastMaterialNameSeenAtStartup = materialUniformNames()[4][MATERIAL_SPECULAR_COLOR];

// Exact text the warning tests count in the captured log.
const std::string WARNING_TOO_MANY = "Number of lights surpasses the max allowed number of lights";

// The game's scene shader: MVP, diffuse, texture with alpha threshold 0.1.
ComponentShaderBase* sceneShader() {
	// Built, compiled and loaded here; the caller owns it and must unload and delete it.
	auto* shader = new ComponentShaderBase();
	shader->components.push_back(new ShaderComponentMVP(shader));
	shader->components.push_back(new ShaderComponentDiffuse(shader));
	shader->components.push_back(new ShaderComponentTexture(shader, 0.1f));
	shader->compileShader();
	shader->load();
	return shader;
}

// Owns every light in lights and the shader, both freed in TearDown; options point at both, as
// clean reads the lights and the current shader from them.
class LightUploadGL : public GLTest {
protected:
	MatrixStack stack;
	RenderOptions options;
	std::vector<Light*> lights;
	ComponentShaderBase* shader = nullptr;

	void SetUp() override {
		GLTest::SetUp();
		if (HasFatalFailure()) {
			return;
		}
		shader = sceneShader();
		ASSERT_GT(shader->programId, 0);
		ASSERT_NE(shader->numLightsLocation, -1);
		// Points at the member vector, so lights added later are seen without setting this again.
		options.lights = &lights;
		options.shader = shader;
	}

	void TearDown() override {
		// Deletes every entry, including lights inserted into the vector directly rather than
		// through addLight.
		for (Light* light : lights) {
			delete light;
		}
		if (shader != nullptr) {
			shader->unload();
			delete shader;
		}
		GLTest::TearDown();
	}

	// The frame loop's once-per-frame refresh of this shader.
	void refresh() {
		// clean uploads the lights only while lightsDirty is set and then clears it, so each
		// refresh stands for one new frame.
		shader->lightsDirty = true;
		// glUniform writes go to the program in use, so it must be current before clean uploads.
		glUseProgram(static_cast<GLuint>(shader->programId));
		shader->clean(&stack, &options, nullptr);
	}

	GLint location(ComponentShaderBase* of, const std::string& name) {
		return glGetUniformLocation(static_cast<GLuint>(of->programId), name.c_str());
	}

	glm::vec3 uniformVec3(ComponentShaderBase* of, int light, LightUniform field) {
		// -99 is a value no test uploads, so an unread uniform shows as a failure.
		glm::vec3 value(-99.0f);
		glGetUniformfv(static_cast<GLuint>(of->programId), location(of, lightUniformNames()[light][field]), &value.x);
		return value;
	}

	float uniformFloat(ComponentShaderBase* of, int light, LightUniform field) {
		float value = -99.0f;
		glGetUniformfv(static_cast<GLuint>(of->programId), location(of, lightUniformNames()[light][field]), &value);
		return value;
	}

	GLint uniformInt(ComponentShaderBase* of, const std::string& name) {
		GLint value = -99;
		glGetUniformiv(static_cast<GLuint>(of->programId), location(of, name), &value);
		return value;
	}

	GLint numLights(ComponentShaderBase* of) { return uniformInt(of, "numLights"); }

	PointLight* addLight(glm::vec3 intensities) {
		// Ambient 0.1, attenuation 0.2 and cutoff 0; the light stays in the fixture's vector until
		// TearDown.
		auto* light = new PointLight(intensities, 0.1f, 0.2f, 0.0f);
		lights.push_back(light);
		return light;
	}
};

} // namespace

TEST(LightUniformNames, EveryLightSlotAndFieldInStructOrder) {
	// The field names in the order of the LightUniform values that index each row.
	const char* fields[] = {".type", ".position", ".intensities", ".ambientCoefficient", ".attenuation", ".cutoff",
		".coneAngle", ".coneDirection"};
	const LightUniformNameTable& names = lightUniformNames();
	ASSERT_EQ(names.size(), 32u);
	for (int i = 0; i < MAX_LIGHTS; ++i) {
		for (int field = 0; field < LIGHT_UNIFORM_COUNT; ++field) {
			EXPECT_EQ(names[i][field], "lights[" + std::to_string(i) + "]" + fields[field]);
		}
	}
	EXPECT_EQ(names[31][LIGHT_CONE_DIRECTION], "lights[31].coneDirection");
	EXPECT_EQ(names[0][LIGHT_TYPE], "lights[0].type");
	EXPECT_EQ(names[10][LIGHT_AMBIENT_COEFFICIENT], "lights[10].ambientCoefficient");
	// Matches the value read before main, so the table was already complete then.
	EXPECT_EQ(lastLightNameSeenAtStartup, "lights[31].coneDirection");
}

TEST(LightUniformNames, MaterialNames) {
	const MaterialUniformNameTable& names = materialUniformNames();
	ASSERT_EQ(names.size(), 5u);
	for (int i = 0; i < MAX_MATERIALS; ++i) {
		EXPECT_EQ(names[i][MATERIAL_SHININESS], "materials[" + std::to_string(i) + "].shininess");
		EXPECT_EQ(names[i][MATERIAL_SPECULAR_COLOR], "materials[" + std::to_string(i) + "].specularColor");
	}
	EXPECT_EQ(lastMaterialNameSeenAtStartup, "materials[4].specularColor");
}

TEST(LightNode, ConstructionMarksTheLightAtTheOrigin) {
	// Arguments are intensities, ambient coefficient, attenuation, cutoff, cone angle and cone
	// direction; position is not among them and starts at the origin.
	Light spot(glm::vec3(0.1f, 0.2f, 0.3f), 0.4f, 0.5f, 0.6f, 25.0f, glm::vec3(0, -1, 0));
	EXPECT_TRUE(spot.lightDirty);
	EXPECT_EQ(spot.type, 0);
	EXPECT_EQ(spot.position, glm::vec3(0.0f));
	EXPECT_EQ(spot.intensities, glm::vec3(0.1f, 0.2f, 0.3f));
	EXPECT_FLOAT_EQ(spot.ambientCoefficient, 0.4f);
	EXPECT_FLOAT_EQ(spot.attenuation, 0.5f);
	EXPECT_FLOAT_EQ(spot.cutoff, 0.6f);
	EXPECT_FLOAT_EQ(spot.coneAngle, 25.0f);
	EXPECT_EQ(spot.coneDirection, glm::vec3(0, -1, 0));

	PointLight point(glm::vec3(1.0f), 0.2f, 0.3f, 4.0f);
	EXPECT_TRUE(point.lightDirty);
	EXPECT_EQ(point.type, 0);
	// A point light gets a 360-degree cone and a zero direction, which the lighting treats as no
	// cone.
	EXPECT_FLOAT_EQ(point.coneAngle, 360.0f);
	EXPECT_EQ(point.coneDirection, glm::vec3(0.0f));
	EXPECT_FLOAT_EQ(point.cutoff, 4.0f);
}

TEST(LightNode, UpdateMarksTheLightOnlyWhenItMoved) {
	Transform root;
	auto* light = new PointLight(glm::vec3(1.0f), 0.0f, 0.0f, 0.0f);
	Transform* holder = root.addChild(light);
	Step step;

	// Clears the mark so only update can set it again.
	light->lightDirty = false;
	// update compares the stored position with the node's world position and marks the light only
	// when they differ.
	light->update(&step);
	EXPECT_FALSE(light->lightDirty) << "still at the origin";

	holder->translate(1.0f, 2.0f, 3.0f);
	light->update(&step);
	EXPECT_TRUE(light->lightDirty);
	EXPECT_EQ(light->position, glm::vec3(1.0f, 2.0f, 3.0f));

	light->lightDirty = false;
	light->update(&step);
	EXPECT_FALSE(light->lightDirty) << "not moved since";

	// Reached through the tree's update, as in a scene.
	holder->translate(0.5f, 0.0f, 0.0f);
	root.update(&step);
	EXPECT_TRUE(light->lightDirty);
	EXPECT_EQ(light->position, glm::vec3(1.5f, 2.0f, 3.0f));

	// A position that is not a number never equals the world position, so it is replaced.
	light->position.x = std::numeric_limits<float>::quiet_NaN();
	light->lightDirty = false;
	light->update(&step);
	EXPECT_TRUE(light->lightDirty);
	EXPECT_EQ(light->position, glm::vec3(1.5f, 2.0f, 3.0f));
}

TEST(LightNode, UpdateStillUpdatesTheLightsChildren) {
	PointLight light(glm::vec3(1.0f), 0.0f, 0.0f, 0.0f);
	auto* child = new PointLight(glm::vec3(1.0f), 0.0f, 0.0f, 0.0f);
	// The child hangs under the light's own childTransform, so only the light's update reaches it.
	Transform* holder = light.childTransform->addChild(child);
	holder->translate(0.0f, 4.0f, 0.0f);
	child->lightDirty = false;
	Step step;
	light.update(&step);
	EXPECT_TRUE(child->lightDirty);
	EXPECT_EQ(child->position, glm::vec3(0.0f, 4.0f, 0.0f));

	// With updates switched off the light's update skips its children, so the child keeps its old
	// position and stays unmarked.
	light.updateEnabled = false;
	holder->translate(0.0f, 1.0f, 0.0f);
	child->lightDirty = false;
	light.update(&step);
	EXPECT_FALSE(child->lightDirty) << "updates switched off";
	EXPECT_EQ(child->position, glm::vec3(0.0f, 4.0f, 0.0f));
}

TEST(LightNode, UnloadOnlyMarksTheLight) {
	PointLight light(glm::vec3(1.0f), 0.0f, 0.0f, 0.0f);
	light.load();
	ASSERT_TRUE(light.loaded);
	ASSERT_TRUE(light.childTransform->loaded);
	light.lightDirty = false;
	// unload marks the light so the next upload resends it to fresh programs, but leaves both load
	// flags set.
	light.unload();
	EXPECT_TRUE(light.lightDirty);
	EXPECT_TRUE(light.loaded);
	EXPECT_TRUE(light.childTransform->loaded);
}

TEST_F(LightUploadGL, RefreshUploadsEveryFieldOfADirtyLight) {
	Light* light = new Light(glm::vec3(0.25f, 0.5f, 0.75f), 0.125f, 0.375f, 2.5f, 30.0f, glm::vec3(0, 0, -1));
	light->type = 1;
	light->position = glm::vec3(4.0f, 5.0f, 6.0f);
	addLight(glm::vec3(0.9f));
	// Inserted at the front so the custom light fills slot 0 and the point light slot 1, as slots
	// follow vector order.
	lights.insert(lights.begin(), light);

	refresh();
	expectNoGLError("after the refresh");
	EXPECT_FALSE(shader->lightsDirty);
	EXPECT_EQ(numLights(shader), 2);
	EXPECT_EQ(uniformInt(shader, "lights[0].type"), 1);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_POSITION), glm::vec3(4.0f, 5.0f, 6.0f));
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.25f, 0.5f, 0.75f));
	EXPECT_EQ(uniformFloat(shader, 0, LIGHT_AMBIENT_COEFFICIENT), 0.125f);
	EXPECT_EQ(uniformFloat(shader, 0, LIGHT_ATTENUATION), 0.375f);
	EXPECT_EQ(uniformFloat(shader, 0, LIGHT_CUTOFF), 2.5f);
	EXPECT_EQ(uniformFloat(shader, 0, LIGHT_CONE_ANGLE), 30.0f);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_CONE_DIRECTION), glm::vec3(0, 0, -1));
	EXPECT_EQ(uniformVec3(shader, 1, LIGHT_INTENSITIES), glm::vec3(0.9f));
	EXPECT_EQ(uniformFloat(shader, 1, LIGHT_CONE_ANGLE), 360.0f);
	// The upload leaves the lights' own flags to the scene.
	EXPECT_TRUE(lights[0]->lightDirty);
	EXPECT_TRUE(lights[1]->lightDirty);
}

TEST_F(LightUploadGL, ALightIsUploadedOnlyWhileItAndTheShaderAreMarked) {
	PointLight* light = addLight(glm::vec3(0.5f));
	refresh();
	ASSERT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.5f));

	// Changed but not marked: the program keeps the old values, though the count is sent again.
	light->lightDirty = false;
	light->intensities = glm::vec3(0.25f);
	// Writes a wrong count straight into the program, so the refresh below must resend the count
	// even with no light marked.
	glUniform1i(shader->numLightsLocation, 7);
	refresh();
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.5f));
	EXPECT_EQ(numLights(shader), 1);

	// Marked, but the shader already had this frame's lights: a further draw uploads nothing.
	light->lightDirty = true;
	// clean without setting lightsDirty first: the shader counts as refreshed for this frame.
	shader->clean(&stack, &options, nullptr);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.5f));

	refresh();
	// Now both marks are set, so the changed intensities reach the program.
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.25f));
	expectNoGLError("after the refreshes");
}

TEST_F(LightUploadGL, NoLightListUploadsNothingButClearsTheMark) {
	addLight(glm::vec3(0.5f));
	options.lights = nullptr;
	glUseProgram(static_cast<GLuint>(shader->programId));
	// A count no refresh would write, to show that nothing is sent without a light list.
	glUniform1i(shader->numLightsLocation, 3);
	refresh();
	EXPECT_FALSE(shader->lightsDirty);
	EXPECT_EQ(numLights(shader), 3);
	// Slot 0 was never written, so it holds the zero that a fresh program's uniforms start with.
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.0f));

	// Refreshed with no shader named in the options (as between frames): nothing happens.
	options.lights = &lights;
	// clean does nothing without a shader in the options, leaving lightsDirty set for the next
	// frame.
	options.shader = nullptr;
	shader->lightsDirty = true;
	shader->clean(&stack, &options, nullptr);
	EXPECT_TRUE(shader->lightsDirty);
	EXPECT_EQ(numLights(shader), 3);
}

TEST_F(LightUploadGL, MoreThanThirtyTwoLightsWarnOncePerRefreshAndUploadTheFirst32) {
	for (int i = 0; i < 33; ++i) {
		// Intensities i/64 tell the slots apart: slot 0 gets 0 and slot 31 gets 31/64, while the
		// 33rd light is dropped.
		addLight(glm::vec3(static_cast<float>(i) / 64.0f));
	}
	LogCapture log;
	refresh();
	expectNoGLError("after the refresh");
	EXPECT_EQ(log.count(LogLevel::Warning, WARNING_TOO_MANY), 1);
	EXPECT_EQ(log.of(LogLevel::Warning).size(), 1u);
	EXPECT_EQ(numLights(shader), 32);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.0f));
	EXPECT_EQ(uniformVec3(shader, 31, LIGHT_INTENSITIES), glm::vec3(31.0f / 64.0f));

	refresh();
	// The warning repeats on every refresh, not only the first.
	EXPECT_EQ(log.count(LogLevel::Warning, WARNING_TOO_MANY), 2);

	// The warning ends the run only where warnings throw.
	throwOnWarning = true;
	shader->lightsDirty = true;
	EXPECT_THROW(shader->clean(&stack, &options, nullptr), FernException);
	throwOnWarning = false;
}

// Exactly the limit of 32 uploads every light without a warning.
TEST_F(LightUploadGL, ThirtyTwoLightsAreNoWarning) {
	for (int i = 0; i < 32; ++i) {
		addLight(glm::vec3(0.5f));
	}
	LogCapture log;
	refresh();
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	EXPECT_EQ(numLights(shader), 32);
}

// A whole frame as the game runs it: scene update, the frame loop's refresh of every shader, the
// scene's draw clearing the lights' marks.
TEST_F(LightUploadGL, FramesUploadNewMovedAndReloadedLightsIntoEveryShader) {
	Game game(nullptr, true, "main");
	auto* scene = new Scene(&game);
	game.scenes["main"] = scene;
	game.currentScene = scene;
	auto* camera = new OrthographicCamera(-1, 1, -1, 1, -1, 1);
	scene->childTransform->addChild(camera);
	scene->activeCamera = camera;
	auto* light = new PointLight(glm::vec3(0.5f), 0.1f, 0.2f, 0.0f);
	Transform* holder = scene->childTransform->addChild(light);
	holder->translate(1.0f, 2.0f, 3.0f);
	scene->lights.push_back(light);
	Step step;
	LogCapture log;

	// update moves the light to its world position (1, 2, 3) and marks it.
	scene->update(&step);
	game.drawScene(nullptr);
	expectNoGLError("after the first frame");
	EXPECT_EQ(numLights(shader), 1);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_POSITION), glm::vec3(1.0f, 2.0f, 3.0f));
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.5f));
	EXPECT_FALSE(light->lightDirty) << "the scene's draw clears the mark";

	// Unchanged frame, a shader loaded since, and a change nobody marked.
	ComponentShaderBase* late = sceneShader();
	light->intensities = glm::vec3(0.25f);
	scene->update(&step);
	game.drawScene(nullptr);
	EXPECT_EQ(uniformVec3(shader, 0, LIGHT_INTENSITIES), glm::vec3(0.5f));
	EXPECT_EQ(numLights(late), 1);
	// The count is sent to every shader each frame, but light fields only while the light is
	// marked, and the scene's draw cleared that mark.
	EXPECT_EQ(uniformVec3(late, 0, LIGHT_INTENSITIES), glm::vec3(0.0f)) << "the light was not marked again";

	// Moving the light marks it: every shader gets all its fields.
	holder->translate(0.5f, 0.0f, 0.0f);
	scene->update(&step);
	EXPECT_TRUE(light->lightDirty);
	game.drawScene(nullptr);
	for (ComponentShaderBase* each : {shader, late}) {
		EXPECT_EQ(uniformVec3(each, 0, LIGHT_POSITION), glm::vec3(1.5f, 2.0f, 3.0f));
		EXPECT_EQ(uniformVec3(each, 0, LIGHT_INTENSITIES), glm::vec3(0.25f));
	}
	EXPECT_FALSE(light->lightDirty);

	// A reload of everything (the fullscreen toggle) gives new programs; the unload marked the light.
	scene->unload();
	shader->unload();
	late->unload();
	EXPECT_TRUE(light->lightDirty);
	shader->load();
	late->load();
	scene->load();
	game.drawScene(nullptr);
	for (ComponentShaderBase* each : {shader, late}) {
		EXPECT_EQ(numLights(each), 1);
		EXPECT_EQ(uniformVec3(each, 0, LIGHT_POSITION), glm::vec3(1.5f, 2.0f, 3.0f));
		EXPECT_EQ(uniformVec3(each, 0, LIGHT_INTENSITIES), glm::vec3(0.25f));
	}
	EXPECT_TRUE(log.of(LogLevel::Warning).empty());
	expectNoGLError("after the last frame");

	// late is not owned by the fixture, so it is freed here.
	late->unload();
	delete late;
}
